#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kit/core/clock.h"
#include "kit/core/folders.h"
#include "kit/system/kit_automation.h"
// Command-line options shared by both programs for running them without a person.

struct RunOptions {
    KitAutomation automation;
    bool noPacing = false;
    bool virtualClock = false;
    Millis clockStart = kDefaultClockStart;
    std::optional<unsigned int> seed;
    bool stats = false;
    bool help = false;
    bool version = false;
    // At exit, the program writes the cells of its map here (tests compare peers' maps).
    std::string mapDumpPath;
    bool soundPeak = false;               // at exit, print the loudest sample of the headless mix
    std::optional<std::string> language;  // the code of the texts' language, whatever is set
    // The client only: simulate these replays headless and compare their results, instead of
    std::vector<std::string> verifyReplayPaths;
    std::string replayPath;  // the client only: open the replay viewer on this file at start
    // The client only, with replayPath: write that replay as a video here instead of showing it.
    std::string videoPath;
    std::vector<std::string> words;  // arguments that are not options (the server's port=N)
    // The server: the console line to send to the running server (--command), which is then
    // asked instead of started. --port N is taken as the word port=N.
    std::optional<std::string> command;
};

// One line of the command-line table both the parser and the help are made from.
struct RunOptionRow {
    enum class Takes { Both, Client, Server };
    const char* name;                // "--frames"; or a word the program reads itself ("port=N")
    const char* argument = nullptr;  // the value it takes, as the help names it ("N")
    Takes takes = Takes::Both;       // whose help offers it
    const char* help = "";
    const char* serverHelp = nullptr;  // the server's own meaning, where it differs
    // An option sets the options either by itself (flag) or from its value; value returns false
    // with what it needs ("a number 0..9") when the value is malformed. A word has neither.
    void (*flag)(RunOptions&) = nullptr;
    bool (*value)(RunOptions&, const std::string& value, std::string* need) = nullptr;

    bool IsOption() const { return flag || value; }
    bool OfferedTo(FolderOwner owner) const;
    std::string Form() const;  // "--frames N"
    const char* HelpFor(FolderOwner owner) const;
};
// Every option of both programs, in the order of the help.
std::span<const RunOptionRow> RunOptionTable();

// Returns false with a message in error for an unknown or malformed option.
bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error);
// The one-line usage of the owner's program: only the options that program takes.
std::string RunOptionsUsage(const std::string& program, FolderOwner owner);
// The whole --help text: every option the owner's program takes, then the folders it would use.
std::string RunOptionsHelp(const std::string& program, FolderOwner owner);
// Answers --version ("<versionLine>") or --help on standard output (helpEnd, the program's own
// words such as its exit statuses, at its end). True when one was asked for and the
// program should now exit with status 0.
bool AnswerInformationOptions(const RunOptions& options, const std::string& program,
                              FolderOwner owner, const std::string& versionLine,
                              const std::string& helpEnd = "");
// Applies options to the kit (automation, clock, seed). Returns false with error when the script
// cannot be loaded. Defined with the automation (kit_media); the rest of this file needs no
// window and is the library kit_options.
bool ApplyRunOptions(const RunOptions& options, std::string* error);
