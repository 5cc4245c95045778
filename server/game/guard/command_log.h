#pragma once
#include "kit/core/clock.h"
#include "server/game/participants.h"
// A participant can send chat commands as fast as datagrams go, and each writes lines to the log
// (the command, a refused login's reason): unchecked, one player fills the disk. Each
// participant's commands write at most a budget of lines a minute; the rest are counted and
// summarised ("1P(Ann) のコマンドのログ N 行を省略") once its minute is over or it has left.

constexpr int kLoggedCommandLinesPerWindow = 30;
constexpr Millis kCommandLogWindowMs = 60 * 1000;

// Counts one log line of p's chat commands; true when it may be written, false when it is held
// back for the summary.
bool CommandLineLogged(Participant& p);
// Once a frame: writes the summaries of windows that are over and of participants who have left.
void FlushCommandLogSummaries();
