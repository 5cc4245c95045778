/*
 * Keeps the state of the current vote and turns it into sounds and panel texts. The Apply
 * functions copy server messages into a VoteView, UpdateVote advances session.vote once per frame,
 * and the text functions only read it. The sign of phase drives everything: it counts up from 1
 * while the vote is open, and a result sets it to -1, from where it counts down until the vote is
 * cleared. A kind of 0 means that there is no vote, and then the answer keys only bring up a hint.
 */
#include "client/overlay/vote.h"

#include <cstdint>

#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/online/session.h"
#include "client/players/player.h"
#include "client/players/player_table.h"
#include "client/sound/sound_registry.h"
#include "common/asset_names.h"
#include "common/text_catalogue.h"
#include "world/difficulty.h"

namespace {
// A finished vote stays on screen this many frames.
constexpr int kResultShownFrames = 300;
// Four seconds at 60 frames a second.
constexpr int kVoteKeysHintFrames = 240;
// The question stays up this many frames after the result before the result panel replaces it.
constexpr int kQuestionAfterResultFrames = 30;

void PlayVoteSound(SoundName name) {
    PlaySound(name, 1.0, 1.0, 0);
}

bool HotKeyPressed(int code) {
    return HotKeyState(code) == 1;
}

// The name of the player in a slot, or the fallback for a slot outside 0..7.
std::string SlotName(int slot, const char* fallback) {
    // The range is checked before PlayerAt is called, and a slot for which it returns null also
    // takes the fallback.
    const CPlayer* player = slot >= 0 && slot < kSlotCount ? PlayerAt(slot) : nullptr;
    return player ? player->name : fallback;
}

std::string DifficultyText(int difficulty) {
    return Fill(Tr("難易度を %s"), {DifficultyName(difficulty)});
}
// The vote keys pressed with no vote open: say how a vote is opened.
void ExplainVoteKeys() {
    // While text is being typed, the vote keys are part of that text and must not bring up the
    // hint.
    if (frameState.textInputActive) return;
    if (!HotKeyPressed(hotKeys.voteok) && !HotKeyPressed(hotKeys.voteng)) return;
    frameState.hintText = Tr("投票はチャットで始める: /restart, /kick N, /diff N");
    frameState.hintFrames = kVoteKeysHintFrames;
}
}  // namespace

void ApplyVoteOpen(VoteView& view, const VoteOpenMsg& open) {
    view.initiator = open.initiator;
    view.kind = open.kind;
    view.target = open.target;
    view.voters = open.eligible;
    view.yes = view.no = view.result = 0;
    view.voted = false;
    // Phase 1 makes the next UpdateVote play the opening sound and reset the heard counts, so this
    // function leaves heardYes and heardNo alone.
    view.phase = 1;
}

void ApplyVoteTally(VoteView& view, const VoteTallyMsg& tally) {
    view.voters = tally.eligible;
    view.yes = tally.yes;
    view.no = tally.no;
}

void ApplyVoteResult(VoteView& view, const VoteResultMsg& message) {
    view.initiator = message.initiator;
    view.kind = message.kind;
    view.target = message.target;
    view.result = message.outcome;
    // Restarting at -1 ends the open phase whatever its count was, and makes UpdateVote play the
    // result sound exactly once.
    view.phase = -1;
}

void UpdateVote() {
    VoteView& view = session.vote;
    if (view.kind == 0) {
        ExplainVoteKeys();
        return;
    }
    if (!frameState.textInputActive && !view.voted) {
        if (HotKeyPressed(hotKeys.voteok)) {
            SendVote(true);
            // Set at once, without waiting for a tally, so that one vote sends one answer; if both
            // keys are pressed in the same frame, yes wins.
            view.voted = true;
        } else if (HotKeyPressed(hotKeys.voteng)) {
            SendVote(false);
            view.voted = true;
        }
    }
    if (view.phase > 0) {
        if (view.phase == 1) {
            PlayVoteSound(kSeVoteOpen);
            // Reset before the comparisons below, so a tally that arrived before this first frame
            // still sounds.
            view.heardYes = view.heardNo = 0;
        }
        // Compares for a difference, not a rise, so a jump from 1 to 3 yes votes plays one sound.
        if (view.yes != view.heardYes) {
            view.heardYes = view.yes;
            PlayVoteSound(kSeVoteYes);
        }
        if (view.no != view.heardNo) {
            view.heardNo = view.no;
            PlayVoteSound(kSeVoteNo);
        }
        ++view.phase;
    } else if (view.phase < 0) {
        if (view.phase == -1) PlayVoteSound(view.result > 0 ? kSeVoteAccepted : kSeVoteRejected);
        // From -1, the 300th update reaches -301, which is below -300, and clears the vote.
        if (--view.phase < -kResultShownFrames) view.kind = 0;
    }
}

bool VoteShowsQuestion(const VoteView& view) {
    // After a result the question stays while phase is -1 to -29; at -30 the result replaces it.
    return view.result == 0 || view.phase > -kQuestionAfterResultFrames;
}

std::string VoteInitiatorName(const VoteView& view) {
    return SlotName(view.initiator, Tr("Server"));
}

std::string VoteQuestion(const VoteView& view) {
    switch (view.kind) {
        case kVoteKick:
            return Fill(Tr("%s をゲームから追放しますか？"), {SlotName(view.target, "？？？")});
        case kVoteRestart:
            return Tr("ゲームをリスタートしますか？");
        case kVoteDifficulty:
            return Fill(Tr("%s に変更しますか？"), {DifficultyText(view.target)});
        default:
            return "？？？？";
    }
}

// Expects a nonzero result, which DrawVote ensures by asking VoteShowsQuestion first. Negative
// codes are handled before the kind, because a rejection reads the same for each kind of vote.
std::string VoteOutcome(const VoteView& view) {
    if (view.result < 0) {
        if (view.result == -3) return Tr("vote 値が無効です");
        if (view.result == -2) return Tr("連続 vote アクションは許可されていません");
        return Tr("半数以上が反対しました");
    }
    switch (view.kind) {
        case kVoteKick:
            return Fill(Tr("%s をゲームから追放しています"), {SlotName(view.target, "？？？")});
        case kVoteRestart:
            return Tr("ゲームをリスタートします");
        case kVoteDifficulty:
            return Fill(Tr("%s に変更します"), {DifficultyText(view.target)});
        default:
            return "？？？？";
    }
}
