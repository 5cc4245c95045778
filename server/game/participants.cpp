/*
 * Holds the fixed table of participant records and the socket their datagrams leave through. A
 * record goes from free to reserved to active and back through TakeFreeSlot, MarkActive and
 * FreeSlot; the last two refresh the active count. Sends end in one function, which also feeds the
 * traffic sums that CountTrafficFrame publishes. CreateParticipants has to run before slot numbers
 * are used, as that is where they are assigned.
 */
#include "server/game/participants.h"

#include "kit/core/clock.h"
#include "net/messages.h"
#include "server/files/server_log.h"

namespace {
constexpr int kUdpHeaderBytes = 28;
constexpr int kTrafficWindowFrames = 60;

ParticipantTable participants;
int activeCount = 0;
int serverSocket = -1;
Traffic traffic;

// Counts the whole table afresh instead of adding or subtracting one, so marking a slot active
// twice or freeing a merely reserved one cannot skew the count.
void RecountActive() {
    activeCount = 0;
    for (const Participant& p : participants) activeCount += p.Active() ? 1 : 0;
}
}  // namespace

void CreateParticipants() {
    for (int slot = 0; slot < static_cast<int>(participants.size()); ++slot) {
        participants[slot] = Participant{};
        participants[slot].slot = slot;
    }
    activeCount = 0;
    traffic = Traffic{};
}

ParticipantTable& Participants() {
    return participants;
}

int ActiveCount() {
    return activeCount;
}

std::string SlotAndName(const Participant& p) {
    return std::to_string(p.slot + 1) + "P(" + p.name + ")";
}

// Address, port and name are left as the previous occupant had them, so the caller has to fill
// them in before FindByAddress can find the newcomer.
Participant* TakeFreeSlot() {
    for (Participant& p : participants) {
        if (p.Connected()) continue;
        p.connection = ConnectionReserved;
        p.inPlay = false;
        p.dead = false;
        p.reachedEnd = false;
        p.ping = 0;
        p.vote = VoteNotEligible;  // a vote in progress is not the newcomer's
        p.isOperator = false;
        p.lastHeard = GetNowCount();
        p.bandWindowStart = p.lastHeard;
        p.bandsInWindow = 0;
        p.ackWindowStart = p.lastHeard;
        p.acksInWindow = 0;
        p.commandLogWindowStart = p.lastHeard;
        p.commandLinesInWindow = 0;
        return &p;
    }
    return nullptr;
}

Participant* FindByAddress(IPDATA address, int port) {
    for (Participant& p : participants)
        if (p.Connected() && p.port == port && p.address == address) return &p;
    return nullptr;
}

void MarkActive(Participant& participant) {
    participant.connection = ConnectionActive;
    participant.lastHeard = GetNowCount();
    RecountActive();
}

void FreeSlot(Participant& participant) {
    participant.connection = ConnectionFree;
    participant.inPlay = false;
    RecountActive();
}

void ResetForNewGame() {
    for (Participant& p : participants) {
        p.inPlay = false;
        p.dead = false;
        p.reachedEnd = false;
    }
}

void SetServerSocket(int handle) {
    serverSocket = handle;
}

int ServerSocket() {
    return serverSocket;
}

void SendTo(IPDATA address, int port, ByteSpan datagram) {
    int sent = NetWorkSendUDP(serverSocket, address, port, datagram.data(),
                              static_cast<int>(datagram.size()));
    // A failed send returns a negative value and is not counted; a 72-byte datagram that goes out
    // adds 100.
    if (sent >= 0) traffic.sent += sent + kUdpHeaderBytes;
}

void SendTo(const Participant& participant, ByteSpan datagram) {
    SendTo(participant.address, participant.port, datagram);
}

// The exception is recognised by its place in the table, so a pointer to a copy would exclude
// nobody; a null one matches no record, which SendToAll relies on.
void SendToOthers(const Participant* except, ByteSpan datagram) {
    for (const Participant& p : participants)
        if (p.Active() && &p != except) SendTo(p, datagram);
}

void SendToAll(ByteSpan datagram) {
    SendToOthers(nullptr, datagram);
}

void SendToVoters(ByteSpan datagram) {
    for (const Participant& p : participants)
        if (p.Active() && p.vote != VoteNotEligible) SendTo(p, datagram);
}

const Traffic& TrafficCounters() {
    return traffic;
}

void CountReceived(int length) {
    traffic.received += length + kUdpHeaderBytes;
}

void CountTrafficFrame() {
    // The first 59 calls only count; the 60th publishes the sums, which are per-second values as
    // long as 60 frames take a second.
    if (++traffic.frames < kTrafficWindowFrames) return;
    traffic.frames = 0;
    traffic.receivedPerSecond = traffic.received;
    traffic.sentPerSecond = traffic.sent;
    traffic.received = 0;
    traffic.sent = 0;
}
