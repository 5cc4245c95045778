#pragma once
#include <string>

#include "server/game/participants.h"
// Remote administration from the chat: "/login PASSWORD" makes a participant an operator for its
// session, "/op COMMAND ARGS" then runs a console command as the console would and sends the
// lines it logged back to that participant. Failed logins are limited per address.

constexpr int LoginFailuresAllowed = 3;
constexpr int LoginWindowMs = 60 * 1000;
constexpr int LoginLockoutMs = 5 * 60 * 1000;

// Forgets the failed logins (server start).
void ResetOperators();
// Handles a chat text that is "/login ..." or "/op ..."; false for every other text.
bool RunOperatorChat(Participant& sender, const std::string& text);
// The chat text as the log shows it: the password of a login or of a password change is masked.
std::string ChatTextForLog(const std::string& text);
