#pragma once
#include <optional>
#include <string>
#include <vector>

#include "kit/system/automation.h"
// Command-line options shared by both programs for running them without a person.

struct RunOptions {
    KitAutomation automation;
    bool noPacing = false;
    bool virtualClock = false;
    std::optional<unsigned int> seed;
    bool stats = false;
    bool soundPeak = false;          // at exit, print the loudest sample of the headless mix
    std::vector<std::string> words;  // arguments that are not options (the server's port=N)
};

// Returns false with a message in error for an unknown or malformed option.
bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error);
std::string RunOptionsUsage(const std::string& program);
// Applies options to the kit (automation, clock, seed). Returns false with error when the script
// cannot be loaded.
bool ApplyRunOptions(const RunOptions& options, std::string* error);
