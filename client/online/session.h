#pragma once
#include <optional>
#include <string>

#include "client/online/band_refresh.h"
#include "client/online/host_lookup.h"
#include "client/online/vote_view.h"
#include "kit/core/clock.h"
#include "kit/core/udp.h"
#include "net/messages.h"
// The client's one connection to a server: the address typed in the online menu turned into a
// UDP peer, the join handshake, the sends, the receiving and handling of the server's messages
// once per frame, the silence time-outs and the reason the last session ended.

enum SessionState {
    SessionIdle = 0,
    SessionConnecting = 1,
    SessionJoined = 3,
    SessionResolving = 4,  // the host name is being looked up; nothing sent yet
};

enum EndReason {
    EndByUser = 0,  // also: nothing has happened yet
    EndTimedOut = 1,
    EndDisconnected = 2,
    EndVersionDiffers = 4,
    EndServerFull = 5,
    EndBanned = 6,
    EndNameNotResolved = 7,  // the host name could not be looked up
    EndNoAnswer = 8,         // the join request was never answered
};

// Silence that ends an attempt or a session.
constexpr int kConnectTimeoutMs = 10000;
constexpr int kJoinedTimeoutMs = 60000;
// While connecting, the join request is repeated this often.
constexpr int kHelloRepeatMs = 1000;
// Each datagram is counted with this much for the IP and UDP headers.
constexpr int kPacketHeaderBytes = 28;
constexpr int kTrafficWindowFrames = 60;
// Datagrams read in one frame: many times what a server sends (the others' states, hits and
// bands come a few a frame), few enough that a flood on the socket cannot hold the frame.
constexpr int kMaxSessionDatagramsPerFrame = 128;

struct ClientSession {
    std::string addressText;
    IPDATA serverAddress{};
    int serverPort = 0;
    int socket = -1;
    int state = SessionIdle;
    int endReason = EndByUser;
    int ownSlot = -1;
    std::string ownName;
    int receivedBytes = 0;
    int receivedPerSecond = 0;
    int sentBytes = 0;
    int sentPerSecond = 0;
    int trafficFrames = 0;
    int serverVersion = 0;
    VoteView vote;
    // When a passed restart vote was announced during play (kit milliseconds; 0 none): the
    // server ends the run soon after, with the same status a defeat has.
    Millis restartVotePassedAt = 0;
    Millis lastHeard = 0;  // kit milliseconds of the last server message that keeps a session alive
    Millis helloSentAt = 0;                      // kit milliseconds of the last join request
    HostResolver resolveHost = GetHostIPbyName;  // asked for host names (tests replace it)
    std::optional<HostLookup> lookup;            // while resolving

    // The send schedule; it runs on across sessions.
    int stateCountdown = 0;
    int profileCountdown = 4;
    int bandCountdown = 0;
    int quietScans = 0;   // band scans that found nothing missing
    int refreshTurn = 0;  // the next band of the scans to fetch again
    // Where others dig lately, and when each band was fetched again.
    BandRefresh bandRefresh;
    bool deadSent = false;
};

extern ClientSession session;

// Starts an attempt: an address in numbers (or "localhost") sends the join request at once; a
// host name is looked up first, on a helper thread, while Pump keeps the frames going. 0, or -1
// when no socket can be made (the state is then idle). A name that does not resolve (within the
// connect time-out) ends the attempt with EndNameNotResolved, silence with EndNoAnswer.
int Connect(const std::string& addressText);
// Hands the waiting datagrams from the server's address and port to `handle` (at most
// kMaxSessionDatagramsPerFrame read a call, from anyone), counts the traffic and checks the
// time-outs. The dispatch above the session passes its handler (`Pump`).
void ReceiveFromServer(void (*handle)(ByteSpan datagram));
// Tells the server the client is leaving; the session becomes idle.
void Leave();

// Sends one datagram to the server and counts it; a failed send is neither counted nor retried.
void SendToServer(const Datagram& datagram);
void SendDigBreak(int slot, int column, int row);
void SendDigHit(int slot, int column, int row);
void SendBombBlast(int slot, int column, int row, int pickTier, int power);
void SendChat(const std::string& text);
void SendVote(bool yes);

// The Play scene's sends after the world update: Died or Revived on a change, PlayerState every
// 9th frame, PlayerProfile every 181st, band requests every 11th.
void SendPlayFrame();
// The two band scans: the first missing band around the view and around the deepest row; every
// other scan that finds none missing fetches one of their bands again, in turn.
void RequestMissingBands();
