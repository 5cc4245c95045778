#pragma once
#include <string>
// Logs are named for the second they start in; two starts in one second must not share a file.

// How many names UnusedLogFileName tries before it settles for the last one.
constexpr int kLogFileNameTries = 100;

// path itself when nothing exists there, else the first free one of "<name>-2<.ext>",
// "<name>-3<.ext>", ... (the number goes before the file's extension). When all of them are
// taken, the last one tried: logs are opened for appending, so even then nothing is lost.
std::string UnusedLogFileName(const std::string& path);
