#pragma once
#include <string>

#include "client/online/vote_view.h"
#include "net/messages.h"

// The vote panel near the upper left of the screen: the answer keys, the sounds and the texts.
void ApplyVoteOpen(VoteView& view, const VoteOpenMsg& open);
void ApplyVoteTally(VoteView& view, const VoteTallyMsg& tally);
// The result shown is the outcome byte as sent (signed).
void ApplyVoteResult(VoteView& view, const VoteResultMsg& message);

// Once per online frame: the answer keys, the sounds, and the end of a finished vote.
void UpdateVote();
void DrawVote();

// The panel's texts.
std::string VoteInitiatorName(const VoteView& view);
std::string VoteQuestion(const VoteView& view);
std::string VoteOutcome(const VoteView& view);
// Whether the panel shows the question (else the result).
bool VoteShowsQuestion(const VoteView& view);
