#pragma once
#include <string>

#include "server/game/participants.h"
// The console commands run from the chat ("/op"): the line runs as the console would run it, and
// the lines it logged go back to the operator who sent it. Who may do so is the guard's to decide
// (server/game/guard/operators.h).

// Runs line for the operator and sends them each line the command logged.
void RunOperatorCommand(const Participant& sender, const std::string& line);
