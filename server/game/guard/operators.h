#pragma once
#include <string>

#include "kit/core/clock.h"
#include "server/game/participants.h"
// Remote administration from the chat: "/login PASSWORD" makes a participant an operator for its
// session, "/op COMMAND ARGS" then runs a console command as the console would and sends the
// lines it logged back to that participant. "!" works as "/", and the word may be followed by any
// number of ASCII or full-width spaces. Failed logins are limited per participant (its address
// and port), so that a guesser behind a shared address does not lock out the others there, and
// more loosely per address, so that joining again and again does not give endless guesses.

constexpr int kLoginFailuresAllowed = 3;
constexpr int kLoginFailuresPerAddress = 10;
constexpr Millis kLoginWindowMs = 60 * 1000;
constexpr Millis kLoginLockoutMs = 5 * 60 * 1000;

// Forgets the failed logins and any password check (server start).
void ResetOperators();
// Once a frame: answers the login whose password check has finished.
void FinishLogins();
// True for a chat text whose first word after "/" or "!" is "login" or "op": it may hold a
// password, so it is never relayed.
bool IsOperatorChat(const std::string& text);
// Handles an operator chat text; false for every other text.
bool RunOperatorChat(Participant& sender, const std::string& text);
// The chat text as the log shows it: what follows "login", or an operator's command name, is
// masked.
std::string ChatTextForLog(const std::string& text);
