#include "client/app/session_dispatch.h"

#include <cstdint>

#include "client/base/frame_state.h"
#include "client/chat/chat.h"
#include "client/chat/chat_log.h"
#include "client/online/dig_confirmations.h"
#include "client/online/player_exchange.h"
#include "client/online/session.h"
#include "client/overlay/vote.h"
#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/players/player_table.h"
#include "client/players/tiers.h"
#include "client/run/run_reset.h"
#include "client/world/map_draw.h"
#include "common/text_catalogue.h"
#include "kit/core/clock.h"
#include "world/blast_shape.h"
#include "world/difficulty.h"

namespace {
// Defeat and Clear entered from the server start just before their jingle frame.
constexpr int kEndSceneEntryFrame = 59;
// The server ends the run a second after it announces a passed restart vote; an end of the run
// this long after the announcement is not the vote's.
constexpr Millis kRestartVoteEndsRunWithinMs = 5000;

bool IsOwnSlot(int slot) {
    return slot == session.ownSlot;
}

// The ore and the item of a block the server broke, credited to the slot's player.
void CreditBroken(CPlayer& player, int blockId, int column, int row) {
    player.CreditBrokenBlock(blockId, CellCentre(column), CellCentre(row));
}

// ---- JoinReply ----

int RefusalReason(int code) {
    switch (code) {
        case kRefusedVersion:
            return EndVersionDiffers;
        case kRefusedTimeOut:
            return EndTimedOut;
        case kRefusedBanned:
            return EndBanned;
        case kRefusedFull:
            return EndServerFull;
        default:
            return EndDisconnected;
    }
}

void StartOnlineGame(const JoinReplyMsg& reply) {
    session.state = SessionJoined;
    frameState.onlineActive = true;
    // A session lost in play held the run still behind its screen; a joined one always runs, as
    // when it is joined from the title.
    frameState.pauseRequest = PauseNone;
    frameState.pauseState = PauseNone;
    if (IsDifficulty(reply.difficulty)) map.difficulty = reply.difficulty;
    ResetRun(false);
    OpenChatLog();
    CPlayer* local = PlayerAt(reply.code);
    playerOnline.localPlayer = local;
    playerOnline.sendDigBreak = SendDigBreak;
    playerOnline.sendDigHit = SendDigHit;
    playerOnline.sendBombBlast = SendBombBlast;
    if (session.ownName.empty()) session.ownName = "Nameless " + std::to_string(reply.code + 1);
    if (local) local->name = session.ownName;
    WriteChatLog(Fill(Tr("%s としてゲームに参加！"), {session.ownName}));
    // The view starts at the top; it follows the local player once that one has joined.
    map.Reach(CellCentre(reply.reachedRow), false);
    SendToServer(BuildName(reply.code, session.ownName));
}

void OnJoinReply(ByteSpan data) {
    if (session.state != SessionConnecting && session.state != SessionJoined) return;
    const auto reply = ParseJoinReply(data);
    if (!reply) return;
    if (reply->code < kSlotCount) {
        // The join request is repeated until answered, so answers to the repeats may follow.
        if (session.state != SessionConnecting) return;
        session.ownSlot = reply->code;
        StartOnlineGame(*reply);
        return;
    }
    // A refusal ends an attempt; to a joined client it says why the server removes it (a kick).
    session.ownSlot = reply->code;
    session.state = SessionIdle;
    session.endReason = RefusalReason(reply->code);
    if (reply->code == kRefusedVersion) session.serverVersion = reply->serverVersion;
}

// ---- Messages of a joined session ----

// Where another player digs, a break announced to us may be lost on the way: the bands there
// are fetched again for a while.
void NoteOthersDig(int row) {
    session.bandRefresh.NoteDigAt(row, GetNowCount());
}

void OnPlayerState(ByteSpan data) {
    const auto state = ParsePlayerState(data);
    if (!state) return;
    if (!IsOwnSlot(state->slot) && state->presence == kPresenceInPlay &&
        (state->actions & kActionBitDig) != 0) {
        const int row = PixelToCell(DecodePosition(state->y128));
        NoteOthersDig(row);
        NoteOthersDig(row + 1);
    }
    CPlayer* player = PlayerAt(state->slot);
    const bool wasPresent = player && player->remote;
    if (!ApplyPlayerState(data)) return;
    // A player whose name never arrived (in play before its Name, gone before a profile named
    // it) was never announced: its leaving is nobody's news either.
    if (wasPresent && !player->remote && !player->name.empty())
        AddChatEvent(player->name, ChatLeft);
}

void OnPlayerProfile(ByteSpan data) {
    ApplyPlayerProfile(data);
}

int SceneForGameCode(int code) {
    const bool ending = frameState.scene == SceneDefeat || frameState.scene == SceneClear;
    switch (code) {
        case kGameCodeInProgress:
            return ending ? SceneRestart : ScenePlay;
        case kGameCodeOver:
            return SceneDefeat;
        case kGameCodeCleared:
            return SceneClear;
        case kGameCodeResetting:
            return SceneRestart;
        default:
            return frameState.scene;
    }
}

// Whether the run's end the server just announced is the one a passed restart vote asked for:
// the wire has no code of its own for it, so the client remembers the vote's result.
bool EndedByRestartVote() {
    const Millis passedAt = session.restartVotePassedAt;
    session.restartVotePassedAt = 0;
    return passedAt != 0 && GetNowCount() - passedAt <= kRestartVoteEndsRunWithinMs;
}

void OnStatus(ByteSpan data) {
    const auto status = ParseStatus(data);
    if (!status) return;
    SendToServer(BuildStatusAck());
    const int scene = SceneForGameCode(status->gameCode);
    // Only on entering: the server repeats its state every three seconds, and a repeat must not
    // replay the jingle or fade the caption in again.
    const bool entering = scene != frameState.scene;
    // A new game's map is a new world: nothing known of the old one holds there.
    if (entering && scene == SceneRestart) ClearPendingDigs();
    ChangeScene(scene);
    if (entering && (scene == SceneDefeat || scene == SceneClear)) {
        frameState.sceneFrames = kEndSceneEntryFrame;
    }
    if (entering) frameState.endedByRestartVote = scene == SceneDefeat && EndedByRestartVote();
    if (IsDifficulty(status->difficulty)) map.difficulty = status->difficulty;
}

void OnPing(ByteSpan data) {
    const auto ping = ParsePing(data);
    if (!ping) return;
    if (CPlayer* player = PlayerAt(ping->slot)) player->roundTrip = ping->roundTripMs;
}

void OnJoined(ByteSpan data) {
    const auto joined = ParseJoined(data);
    if (!joined) return;
    ApplyName(data);
    const CPlayer* player = PlayerAt(joined->slot);
    const std::string name = joined->nameGiven || !player ? joined->name : player->name;
    AddChatEvent(name, ChatArrived);
}

void OnMapBand(ByteSpan data) {
    const auto band = ParseMapBand(data);
    if (!band) return;
    map.WriteBand(CellRect{band->firstColumn, band->firstRow, band->columns, band->rows,
                           std::span<const BlockId>(band->cells.data(), band->cells.size())});
    // The band may have been built before breaks this client already knows of.
    KeepKnownBreaksOpen(band->firstRow, band->rows);
}

void OnDigBreak(ByteSpan data) {
    const auto dig = ParseDigBroken(data);
    if (!dig) return;
    if (!IsOwnSlot(dig->slot)) {
        map.Dig(dig->column, dig->row, kForcedBreakLevel, kForcedBreakPower);
        NoteBreakAnnounced(dig->column, dig->row);
        NoteOthersDig(dig->row);
    } else {
        NoteDigConfirmed(dig->column, dig->row);
        // Our break is open here already, unless a band fetched before the server took it still
        // had the cell: then the band is fetched again.
        if (map.GetBlock(dig->column, dig->row) != Air) map.MarkBandMissing(dig->row);
    }
    if (CPlayer* player = PlayerAt(dig->slot)) {
        CreditBroken(*player, dig->blockId, dig->column, dig->row);
    }
}

// Another player's hit shows as a crack; the break, if any, comes from the server.
void OnDigHit(ByteSpan data) {
    const auto dig = ParseDigHit(data);
    if (!dig || IsOwnSlot(dig->slot)) return;
    NoteOthersDig(dig->row);
    const CPlayer* player = PlayerAt(dig->slot);
    if (!player) return;
    const int level = player->pickLevel + (player->frenzy > 0 ? kFrenzyLevelBonus : 0);
    map.remoteHitMode = 1;
    map.Dig(dig->column, dig->row, level, Tier(player->pickLevel).power);
    map.remoteHitMode = 0;
}

void OnBombBlast(ByteSpan data) {
    const auto blast = ParseBlastResult(data);
    if (!blast) return;
    CPlayer* player = PlayerAt(blast->slot);
    if (!player) return;
    if (!IsOwnSlot(blast->slot)) {
        player->ReplayBomb(blast->column, blast->row);
        NoteOthersDig(blast->row - kBlastReach);
        NoteOthersDig(blast->row + kBlastReach);
    }
    NoteBlastBroken(blast->column, blast->row);
    for (std::uint8_t id : blast->broken) CreditBroken(*player, id, blast->column, blast->row);
}

void OnChat(ByteSpan data) {
    if (const auto message = ParseChatRelay(data)) AddChatMessage(message->text, message->name);
}

void OnServerSay(ByteSpan data) {
    if (const auto text = ParseServerSay(data)) AddChatEvent(*text, ChatAnnouncement);
}

void OnVoteOpen(ByteSpan data) {
    if (const auto open = ParseVoteOpen(data)) ApplyVoteOpen(session.vote, *open);
}

void OnVoteTally(ByteSpan data) {
    if (const auto tally = ParseVoteTally(data)) ApplyVoteTally(session.vote, *tally);
}

void OnVoteResult(ByteSpan data) {
    const auto result = ParseVoteResult(data);
    if (!result) return;
    ApplyVoteResult(session.vote, *result);
    if (result->kind == kVoteRestart && result->outcome > 0 && frameState.scene == ScenePlay) {
        session.restartVotePassedAt = GetNowCount();
    }
}

void OnDifficultyChange(ByteSpan data) {
    const auto difficulty = ParseDifficultyChange(data);
    if (difficulty && IsDifficulty(*difficulty)) map.difficulty = *difficulty;
}

void OnDisconnect(ByteSpan data) {
    if (!IsDisconnect(data)) return;
    session.state = SessionIdle;
    Leave();
    session.endReason = EndDisconnected;
}

// Another player's death and revival come with its state, and our own vote shows from the
// tally: their relay and the vote's echo are kept for older clients and read by nobody here.
void Ignored(ByteSpan) {}

struct SessionHandler {
    int kind;
    void (*handle)(ByteSpan data);
};

// The messages a joined client takes; every other kind is dropped.
constexpr SessionHandler kSessionHandlers[] = {
    {KindPlayerState, OnPlayerState},
    {KindPlayerProfile, OnPlayerProfile},
    {KindStatus, OnStatus},
    {KindPing, OnPing},
    {KindJoined, OnJoined},
    {KindMapBand, OnMapBand},
    {KindDigBreak, OnDigBreak},
    {KindBombBlast, OnBombBlast},
    {KindDied, Ignored},
    {KindRevived, Ignored},
    {KindDigHit, OnDigHit},
    {KindChat, OnChat},
    {KindServerSay, OnServerSay},
    {KindVoteOpen, OnVoteOpen},
    {KindVoteTally, OnVoteTally},
    {KindVoteResult, OnVoteResult},
    {KindVote, Ignored},
    {KindDifficultyChange, OnDifficultyChange},
    {KindDisconnect, OnDisconnect},
};
}  // namespace

void DispatchServerDatagram(ByteSpan datagram) {
    const auto kind = MessageKindOf(datagram);
    if (!kind) return;
    if (*kind == KindJoinReply) {
        OnJoinReply(datagram);
        return;
    }
    if (*kind < kFirstSessionKind || session.state != SessionJoined) return;
    session.lastHeard = GetNowCount();
    if (const SessionHandler* handler = RowOfKind(kSessionHandlers, *kind)) {
        handler->handle(datagram);
    }
}

bool HandlesServerMessage(int kind) {
    return kind == KindJoinReply || RowOfKind(kSessionHandlers, kind);
}

void Pump() {
    ReceiveFromServer(DispatchServerDatagram);
}
