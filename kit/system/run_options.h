#pragma once
#include <optional>
#include <string>
#include <vector>

#include "kit/core/folders.h"
#include "kit/system/automation.h"
// Command-line options shared by both programs for running them without a person.

struct RunOptions {
    KitAutomation automation;
    bool noPacing = false;
    bool virtualClock = false;
    std::optional<unsigned int> seed;
    bool stats = false;
    bool help = false;
    bool version = false;
    // At exit, the program writes the cells of its map here (tests compare peers' maps).
    std::string mapDumpPath;
    bool soundPeak = false;          // at exit, print the loudest sample of the headless mix
    std::vector<std::string> words;  // arguments that are not options (the server's port=N)
};

// Returns false with a message in error for an unknown or malformed option.
bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error);
std::string RunOptionsUsage(const std::string& program);
// The whole --help text: every option the owner's program takes, then the folders it would use.
std::string RunOptionsHelp(const std::string& program, FolderOwner owner);
// Answers --version ("<versionLine>") or --help on standard output. True when one was asked
// for and the program should now exit with status 0.
bool AnswerInformationOptions(const RunOptions& options, const std::string& program,
                              FolderOwner owner, const std::string& versionLine);
// Applies options to the kit (automation, clock, seed). Returns false with error when the script
// cannot be loaded.
bool ApplyRunOptions(const RunOptions& options, std::string* error);
