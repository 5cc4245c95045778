#pragma once
#include <string>

#include "kit/core/folders.h"
// The chat log: one file per joined session under log/, named for the date and time of the
// join, one time-stamped line for every chat line the client shows (and for its own join).

// Closes an open log and starts a new file in folder (never one that exists: a join in the same
// second gets "-2", "-3", ...); when the folder or the file cannot be made, nothing is logged and
// nothing is reported.
void OpenChatLog(const std::string& folder = LogFolder());
void CloseChatLog();
// One stamped line, flushed at once, when a log is open.
void WriteChatLog(const std::string& text);
// The path of the open log, empty when none is open.
const std::string& ChatLogPath();
