#include "client/online/session.h"

#include <vector>

#include "client/chat/chat_log.h"
#include "client/online/dig_confirmations.h"
#include "client/online/server_address.h"
#include "common/text_utils.h"
#include "kit/core/clock.h"

ClientSession session;

namespace {
void EndAttempt(int reason) {
    session.lookup.reset();
    session.state = SessionIdle;
    session.endReason = reason;
}

int SendJoinRequest(IPDATA address, int port) {
    // Each attempt has a socket of its own; the last one is no longer listened to.
    if (session.socket >= 0) DeleteUDPSocket(session.socket);
    session.socket = MakeUDPSocket(-1);
    if (session.socket < 0) {
        EndAttempt(EndNoAnswer);
        return -1;
    }
    session.serverAddress = address;
    session.serverPort = port;
    SendToServer(BuildHello(kHelloJoin));
    ClearVote(session.vote);
    session.restartVotePassedAt = 0;
    ClearPendingDigs();
    session.state = SessionConnecting;
    session.lastHeard = GetNowCount();
    session.helloSentAt = session.lastHeard;
    return 0;
}

// A lookup that has finished sends the join request; one that takes longer than an answer may
// ends the attempt (its thread is left to finish on its own).
void FinishLookup() {
    if (!session.lookup->Done()) {
        if (GetNowCount() - session.lastHeard >= kConnectTimeoutMs) EndAttempt(EndNameNotResolved);
        return;
    }
    if (!session.lookup->Resolved()) {
        EndAttempt(EndNameNotResolved);
        return;
    }
    IPDATA address = session.lookup->Address();
    session.lookup.reset();
    SendJoinRequest(address, session.serverPort);
}

void CountTrafficFrame() {
    if (++session.trafficFrames < kTrafficWindowFrames) return;
    session.sentPerSecond = session.sentBytes;
    session.receivedPerSecond = session.receivedBytes;
    session.sentBytes = session.receivedBytes = 0;
    session.trafficFrames = 0;
}

// The join request or its answer may be lost: ask again every second until the server answers
// (it gives a repeated request the same slot).
void RepeatHello() {
    if (session.state != SessionConnecting) return;
    const Millis now = GetNowCount();
    if (now - session.helloSentAt < kHelloRepeatMs) return;
    SendToServer(BuildHello(kHelloJoin));
    session.helloSentAt = now;
}

void EndOnSilence() {
    const Millis silence = GetNowCount() - session.lastHeard;
    if (session.state == SessionConnecting && silence >= kConnectTimeoutMs) {
        Leave();
        session.endReason = EndNoAnswer;
    } else if (session.state == SessionJoined && silence >= kJoinedTimeoutMs) {
        Leave();
        session.endReason = EndTimedOut;
    }
}
}  // namespace

int Connect(const std::string& addressText) {
    session.addressText = addressText;
    const ServerAddress parts = SplitServerAddress(addressText);
    // A failed attempt never shows the reason the previous session ended.
    session.endReason = EndByUser;
    session.lookup.reset();
    IPDATA address{};
    if (LiteralHost(parts.host, &address)) return SendJoinRequest(address, parts.port);
    session.lookup.emplace(session.resolveHost, parts.host);
    session.serverPort = parts.port;
    session.state = SessionResolving;
    session.lastHeard = GetNowCount();
    return 0;
}

void ReceiveFromServer(void (*handle)(ByteSpan datagram)) {
    if (session.state == SessionResolving) FinishLookup();
    const bool listening = session.state == SessionConnecting || session.state == SessionJoined;
    if (listening) {
        std::uint8_t buffer[kMaxDatagramBytes];
        DrainUDP(
            session.socket, buffer, kMaxSessionDatagramsPerFrame,
            [handle](const ReceivedDatagram& datagram) {
                session.receivedBytes +=
                    static_cast<int>(datagram.bytes.size()) + kPacketHeaderBytes;
                if (datagram.from == session.serverAddress && datagram.port == session.serverPort)
                    handle(datagram.bytes);
            });
    }
    CountTrafficFrame();
    EndOnSilence();
    RepeatHello();
    if (session.state == SessionJoined) ExpireUnconfirmedDigs();
}

void Leave() {
    // Nothing has been sent while the name was looked up; the socket is the last attempt's.
    if (session.state != SessionResolving) SendToServer(BuildDisconnect());
    session.lookup.reset();
    session.state = SessionIdle;
    session.endReason = EndByUser;
    CloseChatLog();
    ClearVote(session.vote);
    session.restartVotePassedAt = 0;
}

void SendToServer(const Datagram& datagram) {
    if (session.socket < 0) return;
    const int length = static_cast<int>(datagram.size());
    if (NetWorkSendUDP(session.socket, session.serverAddress, session.serverPort, datagram.data(),
                       length) < 0) {
        return;
    }
    session.sentBytes += length + kPacketHeaderBytes;
}

void SendDigBreak(int slot, int column, int row) {
    SendToServer(BuildDigBreak(slot, column, row));
    NoteDigSent(column, row);
}

void SendDigHit(int slot, int column, int row) {
    SendToServer(BuildDigHit(slot, column, row));
}

void SendBombBlast(int slot, int column, int row, int pickTier, int power) {
    SendToServer(BuildBombBlast({slot, column, row, pickTier, power, {}}));
    NoteBlastBroken(column, row);
}

void SendChat(const std::string& text) {
    SendToServer(BuildChat(text));
}

void SendVote(bool yes) {
    SendToServer(BuildVote(yes));
}
