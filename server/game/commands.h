#pragma once
#include <string>
#include <vector>

#include "server/game/participants.h"
// The command language shared by the operator's console and the participants' chat commands.
// The operator's commands are one table (name, arguments, handler, help line) and act at once; a
// participant's kick, restart and difficulty commands open a vote instead.

// sender is none for the operator.
void RunCommand(Participant* sender, const std::string& text);
// Runs one line of the operator's console, wherever it came from (the console, "/op", the
// control socket); what it does, or why it did nothing, is told through the server log. True
// when the command did what it was asked.
bool RunConsoleLine(const std::string& line);
// "NAME ARGUMENTS : what it does", one line per console command, in the table's order.
std::vector<std::string> ConsoleCommandHelp();
