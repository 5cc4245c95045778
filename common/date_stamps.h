#pragma once
#include <string>

#include "kit/core/clock.h"
// The date and time as the log files write them.

// "20240315-140502", for a log file's name.
std::string FileDateStamp(const DATEDATA& date);
// "[2024/03/15 14:05:02] ", the start of a log line.
std::string LineDateStamp(const DATEDATA& date);
