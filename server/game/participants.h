#pragma once
#include <array>
#include <string>

#include "kit/core/clock.h"
#include "kit/core/udp.h"
#include "net/wire_bytes.h"
// The eight participant slots, the server socket and the sends to participants, with the traffic
// counters the status window shows.

enum Connection { ConnectionFree = 0, ConnectionReserved = 1, ConnectionActive = 2 };

// Vote field of a participant.
enum VoteField { VoteNotEligible = 0, VoteUndecided = 1, VoteYes = 2, VoteNo = 3 };

struct Participant {
    int slot = 0;
    std::string name;  // UTF-8, safe to log; kept when the slot is taken again
    int connection = ConnectionFree;
    bool inPlay = false;
    int ping = 0;          // last round trip, milliseconds
    Millis lastHeard = 0;  // kit clock
    IPDATA address{};
    int port = 0;
    int health = 0;  // sixteenths, as received
    bool dead = false;
    bool reachedEnd = false;
    int vote = VoteNotEligible;
    bool isOperator = false;  // logged in for remote administration; ends with the session
    // Bands served in the current one-second window (a band is 18 times its request).
    Millis bandWindowStart = 0;
    int bandsInWindow = 0;
    // Status acknowledgements answered in the current one-second window (each makes a ping to
    // everyone).
    Millis ackWindowStart = 0;
    int acksInWindow = 0;
    // Log lines of chat commands in the current one-minute window, and those held back for its
    // summary (guard/command_log.h).
    Millis commandLogWindowStart = 0;
    int commandLinesInWindow = 0;
    int heldCommandLines = 0;

    bool Connected() const { return connection != ConnectionFree; }
    bool Active() const { return connection == ConnectionActive; }
};

using ParticipantTable = std::array<Participant, 8>;

// Makes the eight records, slots 0..7, all free.
void CreateParticipants();
ParticipantTable& Participants();
int ActiveCount();
// "1P(Ann)": the slot counted from 1 and the name, as the log names a participant.
std::string SlotAndName(const Participant& p);

// The lowest free slot becomes reserved (in play, dead, reached end, ping and vote field cleared,
// last heard now); none when all eight are connected.
Participant* TakeFreeSlot();
// The lowest connected slot with this address and port.
Participant* FindByAddress(IPDATA address, int port);
void MarkActive(Participant& participant);
// The slot becomes free and leaves play; the active count follows.
void FreeSlot(Participant& participant);
// Clears in play, dead and reached end of all eight.
void ResetForNewGame();

// The socket every datagram goes through; -1 before the server is open.
void SetServerSocket(int handle);
int ServerSocket();

void SendTo(IPDATA address, int port, ByteSpan datagram);
void SendTo(const Participant& participant, ByteSpan datagram);
// To every active participant except the one given (which may be none). A reserved slot hears
// nothing until it names itself: its address may be forged, and traffic sent there would turn the
// server into an amplifier.
void SendToOthers(const Participant* except, ByteSpan datagram);
void SendToAll(ByteSpan datagram);
// To every active participant with a vote field other than 0.
void SendToVoters(ByteSpan datagram);

// Traffic: each datagram counts its length plus 28 header bytes.
struct Traffic {
    long long received = 0;
    long long receivedPerSecond = 0;
    long long sent = 0;
    long long sentPerSecond = 0;
    int frames = 0;
};
const Traffic& TrafficCounters();
void CountReceived(int length);
// Once per frame: every 60 frames the per-second values take the sums and the sums restart.
void CountTrafficFrame();
