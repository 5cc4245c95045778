#pragma once
#include "net/wire_bytes.h"
#include "server/game/participants.h"
// One vote at a time among the participants connected when it opened: kick a player, restart the
// game or change the difficulty.

constexpr int kVoteFrames = 900;          // at most 15 seconds to decide
constexpr int kDecidedVoteFrames = 30;    // a decided vote is announced this soon
constexpr int kVoteAftermathFrames = 60;  // the action follows this long after the announcement

enum VoteDecision { DecisionUndecided = 1, DecisionPassed = 2, DecisionRejected = 3 };

struct VoteState {
    int kind = 0;  // 0 none, else kVoteKick, kVoteRestart or kVoteDifficulty
    int initiator = 0;
    int target = 0;
    int countdown = 0;
    int decision = DecisionUndecided;
    int eligible = 0;
    int yes = 0;
    int no = 0;
};

const VoteState& CurrentVote();
void ResetVote();
// Nothing while a vote is in progress.
void OpenVote(const Participant& initiator, int kind, int target);
// A `Vote` message from a participant.
void HandleVote(Participant& voter, ByteSpan message);
// Once per server frame, after receiving.
void VoteTick();
