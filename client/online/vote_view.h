#pragma once

// A vote as the server describes it: the question while it is open (the session holds
// the current one).

struct VoteView {
    int initiator = 0;  // the slot that started it; above 7 the server
    int kind = 0;       // 0 no vote shown; else kVoteKick, kVoteRestart, kVoteDifficulty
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

// No vote shown.
inline void ClearVote(VoteView& view) {
    view.kind = 0;
}
