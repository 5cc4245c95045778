#pragma once
#include <string>

#include "net/messages.h"
// A vote as the server describes it: the question while it is open, the answer keys, the sounds
// and the panel near the upper left of the screen.

struct VoteView {
    int initiator = 0;  // the slot that started it; above 7 the server
    int kind = 0;       // 0 no vote shown; else VoteKick, VoteRestart, VoteDifficulty
    int target = 0;     // the slot to kick, or the new difficulty
    int voters = 0;
    int yes = 0;
    int no = 0;
    bool voted = false;
    int result = 0;    // 0 while open; then positive passed, negative rejected
    int phase = 0;     // frames since the vote opened (1, 2, ...); -1, -2, ... after the result
    int heardYes = 0;  // the counts last heard, to sound each change once
    int heardNo = 0;
};

void ApplyVoteOpen(VoteView& view, const VoteOpenMsg& open);
void ApplyVoteTally(VoteView& view, const VoteTallyMsg& tally);
// result: the outcome byte read as signed.
void ApplyVoteResult(VoteView& view, const VoteResultMsg& message, int result);
void ClearVote(VoteView& view);

// Once per online frame: the answer keys, the sounds, and the end of a finished vote.
void UpdateVote();
void DrawVote();

// The panel's texts.
std::string VoteInitiatorName(const VoteView& view);
std::string VoteQuestion(const VoteView& view);
std::string VoteOutcome(const VoteView& view);
// Whether the panel shows the question (else the result).
bool VoteShowsQuestion(const VoteView& view);
