#pragma once
#include <string>

#include "kit/core/udp.h"
// Limits on what a stranger's join and information requests can cost the server: slots reserved
// per address and per second, information and details answers per address and to everyone
// together, and log lines per address, so that a flood from one host (or from many forged ones)
// neither fills the server nor the log, nor makes it send more than a bounded amount.

// Reserved (not yet active) slots one address may hold, and slots reserved in any one second.
constexpr int kMaxReservedPerAddress = 2;
constexpr int kMaxReservationsPerSecond = 4;
// Information answers one address gets a second; a real browser asks once per refresh. The
// details answers (name and description) have a budget of the same size.
constexpr int kInformationAnswersPerSecond = 4;
constexpr int kDetailsAnswersPerSecond = kInformationAnswersPerSecond;
// Answers of each kind to all addresses together: a credit of kAnswerBurst answers, refilled at
// kAnswersPerSecondInAll evenly through the second. Forged sources, however many, get no more;
// an address the table has no room for is answered from it alone (never refused for the table
// being full), so a flood that spends the credit leaves a real browser the same chance as
// each forged request, and one that stays below it leaves every browser answered. The two kinds
// keep separate credits, as they keep separate counts per address: a flood of one kind does not
// silence the other.
constexpr int kAnswersPerSecondInAll = 256;
constexpr int kAnswerBurst = 64;
// Requests logged a second from one address (a join is a few) and from all addresses together; a
// request writes one or two lines.
constexpr int kLoggedRequestsPerAddressPerSecond = 4;
constexpr int kLoggedRequestsPerSecond = 20;
// Addresses followed at once; requests from any further ones share one summary.
constexpr int kTrackedAddresses = 256;

// Forgets every address and count (at server start and in tests).
void ResetRequestLimits();

// True when a new slot may be reserved for address now; counts the reservation when it is.
bool ReservationAllowed(IPDATA address);
// True when address may be answered an information request now; counts the answer.
bool InformationAnswerAllowed(IPDATA address);
// The same for a details request.
bool DetailsAnswerAllowed(IPDATA address);
// Counts a request from address; true when its lines may be logged, false when they are held
// back for a summary ("A.B.C.D からの要求 N 件を省略") written when the address's second is over.
bool RequestLogged(IPDATA address);
// Once a frame: writes the summaries of seconds that have ended and forgets quiet addresses.
void FlushRequestSummaries();
