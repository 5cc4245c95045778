#include "server/game/dispatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/text_catalogue.h"
#include "kit/core/clock.h"
#include "net/messages.h"
#include "server/files/server_config.h"
#include "server/files/server_log.h"
#include "server/game/commands.h"
#include "server/game/game_cycle.h"
#include "server/game/guard/bans.h"
#include "server/game/guard/command_log.h"
#include "server/game/guard/operators.h"
#include "server/game/guard/request_limits.h"
#include "server/game/map_server.h"
#include "server/game/participant_events.h"
#include "server/game/participants.h"
#include "server/game/session_upkeep.h"
#include "server/game/votes.h"
#include "world/blast_shape.h"

namespace {
constexpr Millis kRateWindowMs = 1000;
// The ping travels as a signed 16-bit number.
constexpr Millis kMaxPingMs = 32767;
// A status acknowledgement is answered with a ping to everyone; a real client sends one per
// status, every three seconds.
constexpr int kStatusAcksPerSecond = 1;

void AnswerInformation(IPDATA address, int port) {
    if (RequestLogged(address)) Log(Fill(Tr("サーバー情報を送信  IP:%s"), {AddressText(address)}));
    if (!InformationAnswerAllowed(address)) return;
    CMapServer& map = ServerMap();
    SendTo(address, port,
           BuildServerInfo(
               {ProtocolVersion, MaxPlayers(), map.reachedRow, map.difficulty, ActiveCount()}));
}

// A server's name and description; the request is padded, so the answer costs at most 1.5 times
// what the sender spent.
void AnswerDetails(IPDATA address, int port, ByteSpan datagram) {
    if (!IsDetailsRequest(datagram) || !DetailsAnswerAllowed(address)) return;
    SendTo(address, port, BuildDetails({Config().name, Config().description}));
}

// What a join request gets: the slot its address and port already hold (their first reply may
// have been lost), else a free one; "full" only when no slot is free. A request beyond the
// reservation limits is not answered at all: the client asks again a second later and gets in,
// where "full" would have sent it away from a server with room.
struct JoinAnswer {
    bool answered = true;
    Participant* slot = nullptr;
};

JoinAnswer AnswerForJoin(IPDATA address, int port) {
    if (Participant* held = FindByAddress(address, port)) return {true, held};
    if (ActiveCount() >= MaxPlayers()) return {};
    if (!ReservationAllowed(address)) return {false, nullptr};
    Participant* taken = TakeFreeSlot();
    if (taken) {
        taken->address = address;
        taken->port = port;
    }
    return {true, taken};
}

void HandleHello(IPDATA address, int port, ByteSpan datagram) {
    auto hello = ParseHello(datagram);
    if (!hello) return;
    if (hello->request == kHelloInformation) {
        AnswerInformation(address, port);
        return;
    }
    if (hello->request != kHelloJoin || hello->version < 0) return;
    // Anyone can send these by the thousand: their lines are limited per address.
    const bool logged = RequestLogged(address);
    if (logged) Log(Fill(Tr("参加者が接続してきた  IP:%s"), {AddressText(address)}));
    CMapServer& map = ServerMap();
    if (hello->version != ProtocolVersion) {
        SendTo(address, port, BuildVersionRefusal());
        if (logged) Log(Tr("バージョン違いだからキック"));
        return;
    }
    if (IsBanned(address)) {
        SendTo(address, port, BuildJoinReply(kRefusedBanned, map.reachedRow, map.difficulty));
        if (logged) Log(Fill(Tr("BAN されているので拒否  IP:%s"), {AddressText(address)}));
        return;
    }
    JoinAnswer answer = AnswerForJoin(address, port);
    if (!answer.answered) return;
    Participant* slot = answer.slot;
    if (!slot && logged) Log(Tr("満員だからやむなくキック"));
    SendTo(address, port,
           BuildJoinReply(slot ? slot->slot : kRefusedFull, map.reachedRow, map.difficulty));
}

void HandleName(IPDATA address, int port, ByteSpan datagram) {
    Participant* sender = FindByAddress(address, port);
    auto name = ParseName(datagram);
    if (!sender || !name || name->slot != sender->slot) return;
    sender->name = name->name;
    Log(Fill(Tr("%sP : %s が入室"), {std::to_string(sender->slot + 1), sender->name}));
    MarkActive(*sender);
    SendToOthers(sender, BuildJoinedRelay(*name));
}

void HandlePlayerState(Participant& sender, ByteSpan datagram) {
    auto state = ParsePlayerState(datagram);
    if (!state || state->slot != sender.slot) return;
    if (!sender.Active()) MarkActive(sender);
    SendToOthers(&sender, datagram);
    sender.inPlay = state->presence == kPresenceInPlay;
    if (state->presence >= kPresenceInPlay) {
        sender.health = state->health16;
        if (sender.health <= 0)
            MarkDead(sender);
        else
            sender.dead = false;
    }
    if (!sender.Active() || !sender.inPlay || sender.dead) return;
    CMapServer& map = ServerMap();
    map.Reach(CellCentre(state->deepestRow), true);
    if (state->deepestRow >= map.endDepth - 1 && !sender.reachedEnd) {
        sender.reachedEnd = true;
        GameEndCheck();
    }
}

void HandlePlayerProfile(Participant& sender, ByteSpan datagram) {
    auto profile = ParsePlayerProfile(datagram);
    if (!profile || profile->slot != sender.slot) return;
    if (!sender.Active()) MarkActive(sender);
    if (profile->nameGiven) sender.name = profile->name;
    SendToOthers(&sender, datagram);
}

// True when one more of at most perWindow events fits the current one-second window.
bool WithinRate(Millis& windowStart, int& countInWindow, int perWindow) {
    Millis now = GetNowCount();
    if (now - windowStart >= kRateWindowMs) {
        windowStart = now;
        countInWindow = 0;
    }
    if (countInWindow >= perWindow) return false;
    countInWindow += 1;
    return true;
}

void HandleStatusAck(Participant& sender, ByteSpan) {
    if (!WithinRate(sender.ackWindowStart, sender.acksInWindow, kStatusAcksPerSecond)) return;
    sender.ping =
        static_cast<int>(std::clamp<Millis>(GetNowCount() - LastStatusTime(), 0, kMaxPingMs));
    SendToAll(BuildPing(sender.slot, sender.ping));
}

void HandleBandRequest(Participant& sender, ByteSpan datagram) {
    auto band = ParseBandRequest(datagram);
    // A band is 18 times larger than its request, so each participant gets a limited number.
    if (!band || !WithinRate(sender.bandWindowStart, sender.bandsInWindow, kBandsPerSecond)) return;
    std::array<std::uint8_t, kMaxDatagramBytes> buffer;
    CMapServer& map = ServerMap();
    int length = map.BuildBand(buffer, *band * BandRows, map.width);
    if (length > 0) SendTo(sender, ByteSpan(buffer.data(), static_cast<std::size_t>(length)));
}

void HandleDigBreak(Participant& sender, ByteSpan datagram) {
    auto dig = ParseDigBreakReport(datagram);
    if (!dig || dig->slot != sender.slot) return;
    CMapServer& map = ServerMap();
    if (map.Dig(dig->column, dig->row, kForcedBreakLevel, kForcedBreakPower) != DigResult::Broken)
        return;
    SendToAll(BuildDigBroken(dig->slot, dig->column, dig->row, map.lastBroken));
}

void HandleBombBlast(Participant& sender, ByteSpan datagram) {
    auto blast = ParseBombBlastReport(datagram);
    if (!blast || blast->slot != sender.slot) return;
    CMapServer& map = ServerMap();
    // A negative power would only undo damage; no real tier has one.
    int power = std::max(blast->power, 0);
    map.explosionMode = 1;
    for (const BlastCell& cell : BlastShape()) {
        int strength = static_cast<int>(std::floor(cell.factor * power));
        if (map.Dig(blast->column + cell.dc, blast->row + cell.dr,
                    blast->pickTier + kBlastLevelBonus, strength) == DigResult::Broken) {
            blast->broken.push_back(map.lastBroken);
        }
    }
    map.explosionMode = 0;
    SendToAll(BuildBlastResult(*blast));
}

void HandleDied(Participant& sender, ByteSpan datagram) {
    auto slot = ParseDied(datagram);
    if (!slot || *slot != sender.slot) return;
    MarkDead(sender);
    SendToOthers(&sender, datagram);
}

void HandleRevived(Participant& sender, ByteSpan datagram) {
    auto slot = ParseRevived(datagram);
    if (!slot || *slot != sender.slot) return;
    sender.dead = false;
    SendToOthers(&sender, datagram);
}

void HandleDigHit(Participant& sender, ByteSpan datagram) {
    auto hit = ParseDigHit(datagram);
    if (!hit || hit->slot != sender.slot) return;
    SendToOthers(&sender, BuildDigHitRelay(*hit));
}

// "/" makes a command that is not relayed; "!" a command that is also relayed as chat, except a
// login or an operator's command, which may hold a password.
void HandleChat(Participant& sender, ByteSpan datagram) {
    auto chat = ParseChat(datagram);
    if (!chat) return;
    const std::string& text = chat->text;
    bool command = !text.empty() && (text[0] == '/' || text[0] == '!');
    if ((text.empty() || text[0] != '/') && !IsOperatorChat(text)) {
        // A relay that would exceed a datagram is logged below and not relayed.
        if (auto relay = BuildChatRelay(datagram, sender.name)) SendToAll(*relay);
    }
    // A command's line comes out of the sender's budget: commands are the cheap way to flood it.
    if (!command || CommandLineLogged(sender))
        Log("# " + sender.name + " > " + ChatTextForLog(text));
    if (command && !RunOperatorChat(sender, text)) RunCommand(&sender, text.substr(1));
}

void HandleDisconnect(Participant& sender, ByteSpan) {
    LeaveParticipant(sender);
}

struct SessionHandler {
    int kind;
    void (*handle)(Participant& sender, ByteSpan datagram);
    // A reserved slot is anyone who sent one join request, perhaps from a forged address: until
    // it names itself (or sends its state or profile, which make it active) it gets nothing that
    // costs more than it sent, and nothing is fanned out for it.
    bool fromReserved;
};

constexpr SessionHandler kSessionHandlers[] = {
    {KindPlayerState, HandlePlayerState, true},
    {KindPlayerProfile, HandlePlayerProfile, true},
    {KindStatusAck, HandleStatusAck, false},
    {KindBandRequest, HandleBandRequest, false},
    {KindDigBreak, HandleDigBreak, false},
    {KindBombBlast, HandleBombBlast, false},
    {KindDied, HandleDied, false},
    {KindRevived, HandleRevived, false},
    {KindDigHit, HandleDigHit, false},
    {KindChat, HandleChat, false},
    {KindVote, HandleVote, false},
    {KindDisconnect, HandleDisconnect, true},
};

// Any message from an active participant keeps it alive, one of a kind it does not handle too.
void HandleSessionMessage(Participant& sender, ByteSpan datagram) {
    const SessionHandler* handler = RowOfKind(kSessionHandlers, datagram[0]);
    if (!sender.Active() && !(handler && handler->fromReserved)) return;
    sender.lastHeard = GetNowCount();
    if (handler) handler->handle(sender, datagram);
}

// The messages anyone may send, found by address and port where they need a slot.
struct OpenHandler {
    int kind;
    void (*handle)(IPDATA address, int port, ByteSpan datagram);
};

constexpr OpenHandler kOpenHandlers[] = {
    {KindHello, HandleHello},
    {KindName, HandleName},
    {KindDetailsRequest, AnswerDetails},
};
}  // namespace

void Dispatch(IPDATA address, int port, ByteSpan datagram) {
    auto kind = MessageKindOf(datagram);
    if (!kind) return;
    if (const OpenHandler* open = RowOfKind(kOpenHandlers, *kind)) {
        open->handle(address, port, datagram);
    } else if (*kind >= kFirstSessionKind) {
        if (Participant* sender = FindByAddress(address, port))
            HandleSessionMessage(*sender, datagram);
    }
}

bool HandlesClientMessage(int kind) {
    return RowOfKind(kOpenHandlers, kind) || RowOfKind(kSessionHandlers, kind);
}

void ReceiveAll() {
    std::array<std::uint8_t, kMaxDatagramBytes> buffer;
    DrainUDP(ServerSocket(), buffer, kMaxDatagramsPerFrame, [](const ReceivedDatagram& datagram) {
        CountReceived(static_cast<int>(datagram.bytes.size()));
        Dispatch(datagram.from, datagram.port, datagram.bytes);
    });
    CountTrafficFrame();
}
