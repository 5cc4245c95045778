/*
 * Runs a single vote from opening to action. OpenVote hands out the ballots, HandleVote records
 * and tallies them, and VoteTick drives one countdown through the announcement at 0 to the action
 * below zero. The ballots themselves live in the participants' vote fields, while the shared state
 * keeps the kind, countdown, decision and counts.
 */
#include "server/game/votes.h"

#include <algorithm>

#include "common/text_catalogue.h"
#include "net/messages.h"
#include "server/files/server_log.h"
#include "server/game/game_actions.h"
#include "server/game/game_cycle.h"
#include "server/game/map_server.h"
#include "world/difficulty.h"

namespace {
VoteState vote;

void Tally() {
    vote.eligible = vote.yes = vote.no = 0;
    for (const Participant& p : Participants()) {
        vote.eligible += p.vote != VoteNotEligible ? 1 : 0;
        vote.yes += p.vote == VoteYes ? 1 : 0;
        vote.no += p.vote == VoteNo ? 1 : 0;
    }
    // A decision stands once made; later ballots still change the counts but not the outcome.
    if (vote.decision != DecisionUndecided) return;
    // Passing needs more than half of the eligible, while half against is enough to reject: of 4
    // eligible, 3 yes pass (6 > 4), 2 yes do not, and 2 no reject (4 >= 4).
    if (2 * vote.yes > vote.eligible)
        vote.decision = DecisionPassed;
    else if (2 * vote.no >= vote.eligible)
        vote.decision = DecisionRejected;
}

// The person a kick vote is about has gone: the slot is free, or taken again by a newcomer (a
// slot taken again starts with a cleared vote field).
bool KickTargetLeft() {
    if (vote.kind != kVoteKick) return false;
    // OpenVote stores the target unchecked, so one outside the table counts as gone here, before
    // it could be used as an index.
    if (vote.target < 0 || vote.target >= static_cast<int>(Participants().size())) return true;
    const Participant& target = Participants()[vote.target];
    return !target.Connected() || target.vote == VoteNotEligible;
}

// Rejected from here on: an undecided vote announces its result at once, and a decided one is
// not carried out.
void Reject() {
    vote.decision = DecisionRejected;
    // VoteTick decrements right after this, so 1 becomes 0 and the result goes out in the same
    // tick.
    if (vote.countdown > 0) vote.countdown = 1;
}

void CarryOut() {
    switch (vote.kind) {
        case kVoteKick:
            KickSlot(vote.target);
            break;
        case kVoteRestart:
            RestartGame();
            break;
        case kVoteDifficulty:
            SetDifficulty(vote.target);
            break;
    }
}
}  // namespace

const VoteState& CurrentVote() {
    return vote;
}

void ResetVote() {
    vote = VoteState{};
}

void OpenVote(const Participant& initiator, int kind, int target) {
    if (vote.kind != 0) return;
    // A vote for the difficulty in play would pass and change nothing.
    if (kind == kVoteDifficulty && target == ServerMap().difficulty) {
        Tell(initiator, Fill("難易度はすでに %s です", {DifficultyName(target)}));
        return;
    }
    vote.kind = kind;
    vote.target = target;
    vote.initiator = initiator.slot;
    vote.countdown = kVoteFrames;
    vote.decision = DecisionUndecided;
    int eligible = 0;
    for (Participant& p : Participants()) {
        // The electorate is fixed here, reserved slots included; later arrivals get no ballot from
        // TakeFreeSlot.
        p.vote = p.Connected() ? VoteUndecided : VoteNotEligible;
        eligible += p.Connected() ? 1 : 0;
    }
    SendToVoters(BuildVoteOpen({vote.initiator, kind, target, eligible}));
    Log(Fill(Tr("%sP(%s) が投票を開始 - Kind:%s Target:%s"),
             {std::to_string(initiator.slot + 1), initiator.name, std::to_string(kind),
              std::to_string(target)}));
}

void HandleVote(Participant& voter, ByteSpan message) {
    auto choice = ParseVote(message);
    // Requiring an undecided field gives each voter one ballot and shuts out newcomers.
    if (!choice || vote.kind == 0 || vote.countdown < 0 || voter.vote != VoteUndecided) return;
    voter.vote = *choice == 1 ? VoteYes : VoteNo;
    Tally();
    SendTo(voter, BuildVoteEcho(*choice));
    SendToVoters(BuildVoteTally({vote.eligible, vote.yes, vote.no}));
    // The minimum only ever shortens the wait: 500 frames left become 30, but 10 stay 10.
    if (vote.decision != DecisionUndecided)
        vote.countdown = std::min(vote.countdown, kDecidedVoteFrames);
}

void VoteTick() {
    if (vote.kind == 0) return;
    if (vote.decision != DecisionRejected && KickTargetLeft()) Reject();
    vote.countdown -= 1;
    if (vote.countdown == 0) {
        // A vote still undecided when time runs out is announced as rejected, and is not carried
        // out later either.
        bool passed = vote.decision == DecisionPassed;
        SendToVoters(BuildVoteResult({vote.initiator, vote.kind, vote.target, passed}));
        Log(passed ? Tr("投票は可決された") : Tr("投票は否決された"));
    } else if (vote.countdown < -kVoteAftermathFrames) {
        if (vote.decision == DecisionPassed) CarryOut();
        // Cleared only after CarryOut has read it; until then OpenVote turns new votes away.
        vote.kind = 0;
    }
}
