#pragma once
#include <string>

#include "server/game/participants.h"
// The command language shared by the operator's console and the participants' chat commands.
// The operator's commands act at once; a participant's kick, restart and difficulty commands open
// a vote instead.

// sender is none for the operator.
void RunCommand(Participant* sender, const std::string& text);

// The actions, also carried out by a passed vote.
void KickSlot(int slot);
void RestartGame();
void Announce(const std::string& text);
