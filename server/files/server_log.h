#pragma once
#include <deque>
#include <string>
#include <vector>

#include "kit/core/clock.h"
// The server's log: one time-stamped file per start and per calendar day under ./log, and the
// newest lines for the status window's console. Every server event goes through Log.

constexpr int kConsoleLineCount = 19;

// "<log folder>/server_YYYYMMDD-HHMMSS.log" ("./log/..." in the working folder)
std::string LogFileName(const DATEDATA& date);

// Creates the log folder and starts a new file named for the current date and time (with "-2",
// "-3", ... when a file of that name exists). Lines are accepted from here to CloseLog even when
// the file could not be opened (the console still gets them).
void OpenLog();
void CloseLog();
// Writes "[YYYY/MM/DD HH:MM:SS] text" to the file (and to standard output when echoing), and
// "[HH:MM:SS] text" to the console lines. Control characters in text become '?'. Nothing happens
// while no log is open.
void Log(const std::string& text);

// While lines is set, every text logged (control characters replaced) is also appended to it, so
// that a command run for a remote operator can answer with what the console would have shown.
// nullptr stops the capture.
void CaptureLog(std::vector<std::string>* lines);

const std::string& CurrentLogFileName();
// Newest first, at most kConsoleLineCount.
const std::deque<std::string>& ConsoleLines();

// Headless runs echo every file line to standard output.
void SetLogEcho(bool on);
// Tests replace the date source; nullptr restores the kit's GetDateTime.
using DateSource = DATEDATA (*)();
void SetLogDateSource(DateSource source);
