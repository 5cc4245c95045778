/*
 * Turns the command line into a RunOptions and prints usage, help and version text. kRunOptionRows
 * drives both sides: ParseRunOptions finds a row by its exact name and calls its flag or value
 * function on the options, while RunOptionsUsage and RunOptionsHelp walk the rows in order and
 * leave out those not offered to the owner's program. Arguments that match no option and don't
 * start with "--" are kept as words for the program to read. Parsing has to come first, since
 * AnswerInformationOptions acts on the flags it sets.
 */
#include "kit/system/run_options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// Succeeds only when strtoll reads the text to its end and the number lies in low..high; otherwise
// value is left alone. "12x" stops at the x and fails. A number too long for long long comes back
// as LLONG_MAX or LLONG_MIN, which falls outside bounds such as 0..1000000000.
bool ParseInt(const std::string& text, long long low, long long high, long long* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || parsed < low || parsed > high) return false;
    *value = parsed;
    return true;
}

// An option whose value goes into one field as it is.
template <auto Field>
bool Store(RunOptions& options, const std::string& value, std::string*) {
    // The member is a template argument because RunOptionRow holds plain function pointers, which
    // can't carry a captured target.
    options.*Field = value;
    return true;
}

// Every option of both programs, in the order the help lists them. Either program accepts each
// (the server's window runs scripts and takes screenshots too); `takes` is whose help offers it.
constexpr RunOptionRow kRunOptionRows[] = {
    {.name = "port=N",
     .takes = RunOptionRow::Takes::Server,
     .help = "listen on UDP port N, 1-65535 (not stored in the configuration)"},
    {.name = "--port",
     .argument = "N",
     .takes = RunOptionRow::Takes::Server,
     .help = "the same as port=N; with --command, the server on port N",
     .value =
         [](RunOptions& o, const std::string& value, std::string*) {
             // --port 7000 becomes the word "port=7000", just as if that had been typed, so the
             // number is not checked here.
             o.words.push_back("port=" + value);
             return true;
         }},
    {.name = "--command",
     .argument = "LINE",
     .takes = RunOptionRow::Takes::Server,
     .help = "run the console line LINE on the server running here (the default port unless "
             "--port), print what it logged, then exit",
     .value = Store<&RunOptions::command>},
    {.name = "--headless",
     .help = "no window or sound",
     .serverHelp = "no window; the console is read from standard input",
     .flag = [](RunOptions& o) { o.automation.headless = true; }},
    {.name = "--script",
     .argument = "FILE",
     .takes = RunOptionRow::Takes::Client,
     .help = "feed input events from FILE",
     .value =
         [](RunOptions& o, const std::string& value, std::string*) {
             o.automation.scriptPath = value;
             return true;
         }},
    {.name = "--frames",
     .argument = "N",
     .help = "leave after main-loop iteration N, shutting down normally",
     .value =
         [](RunOptions& o, const std::string& value, std::string* need) {
             long long number = 0;
             // 0 is a real limit, since KitAutomation marks no limit with -1. The upper bound
             // keeps the cast to a 32-bit int exact.
             if (!ParseInt(value, 0, 1000000000, &number)) {
                 *need = "a non-negative number";
                 return false;
             }
             o.automation.frameLimit = static_cast<int>(number);
             return true;
         }},
    {.name = "--screenshot",
     .argument = "N:PATH",
     .takes = RunOptionRow::Takes::Client,
     .help = "after iteration N write the screen to PATH (PNG); repeatable",
     .value =
         [](RunOptions& o, const std::string& value, std::string* need) {
             // The first colon splits, so the path may contain more of them: "30:out:a.png" means
             // iteration 30 and "out:a.png". "30:" fails because nothing follows the colon.
             const size_t colon = value.find(':');
             long long number = 0;
             if (colon == std::string::npos ||
                 !ParseInt(value.substr(0, colon), 1, 1000000000, &number) ||
                 colon + 1 >= value.size()) {
                 *need = "N:PATH";
                 return false;
             }
             o.automation.screenshots.emplace_back(static_cast<int>(number),
                                                   value.substr(colon + 1));
             return true;
         }},
    {.name = "--no-pacing",
     .help = "run iterations back to back",
     .flag = [](RunOptions& o) { o.noPacing = true; }},
    {.name = "--virtual-clock",
     .help = "the clock advances 1000/60 ms per iteration; implies --no-pacing",
     .flag =
         [](RunOptions& o) {
             o.virtualClock = true;
             o.noPacing = true;
         }},
    {.name = "--clock-start",
     .argument = "MS",
     .help = "the clock reads MS at start instead of 1000 (tests of long runs)",
     .value =
         [](RunOptions& o, const std::string& value, std::string* need) {
             long long number = 0;
             if (!ParseInt(value, kDefaultClockStart, kMaxClockStart, &number)) {
                 *need = "milliseconds " + std::to_string(kDefaultClockStart) + ".." +
                         std::to_string(kMaxClockStart);
                 return false;
             }
             o.clockStart = number;
             return true;
         }},
    {.name = "--seed",
     .argument = "N",
     .help = "seed the random generator with N",
     .value =
         [](RunOptions& o, const std::string& value, std::string* need) {
             long long number = 0;
             // 4294967295 is the largest 32-bit unsigned value, so the cast below loses nothing.
             // seed is optional, which keeps --seed 0 apart from no seed at all.
             if (!ParseInt(value, 0, 4294967295LL, &number)) {
                 *need = "a number 0..4294967295";
                 return false;
             }
             o.seed = static_cast<unsigned int>(number);
             return true;
         }},
    {.name = "--stats",
     .help = "print one line of frame statistics at exit",
     .flag = [](RunOptions& o) { o.stats = true; }},
    {.name = "--draw-only-screenshots",
     .takes = RunOptionRow::Takes::Client,
     .help = "draw only the iterations a screenshot is due",
     .flag = [](RunOptions& o) { o.automation.drawOnlyForScreenshots = true; }},
    {.name = "--text-boxes",
     .takes = RunOptionRow::Takes::Client,
     .help = "with each screenshot PATH also write PATH.boxes, where its texts lie",
     .flag = [](RunOptions& o) { o.automation.textBoxes = true; }},
    {.name = "--sound-peak",
     .takes = RunOptionRow::Takes::Client,
     .help = "print the loudest sample of the headless mix at exit",
     .flag = [](RunOptions& o) { o.soundPeak = true; }},
    {.name = "--map-dump",
     .argument = "PATH",
     .help = "at exit write the map's cells to PATH as text (for tests)",
     .value = Store<&RunOptions::mapDumpPath>},
    {.name = "--language",
     .argument = "ja|en",
     .help = "speak Japanese or English (the game's texts, the server's console and log), "
             "whatever is set",
     .value = Store<&RunOptions::language>},
    {.name = "--replay",
     .argument = "FILE",
     .takes = RunOptionRow::Takes::Client,
     .help = "watch a replay; Escape ends the program",
     .value = Store<&RunOptions::replayPath>},
    {.name = "--verify-replay",
     .argument = "FILE",
     .takes = RunOptionRow::Takes::Client,
     .help = "simulate a replay headless and check its result; repeatable (exit 0 all same, 1 one "
             "differs, 2 one is not a replay)",
     .value =
         [](RunOptions& o, const std::string& value, std::string*) {
             o.verifyReplayPaths.push_back(value);
             o.automation.headless = true;
             return true;
         }},
    {.name = "--video",
     .argument = "OUT",
     .takes = RunOptionRow::Takes::Client,
     .help = "with --replay: write it headless to OUT as a video with its sound (.mp4 or .webm), "
             "then exit",
     .value =
         [](RunOptions& o, const std::string& value, std::string*) {
             o.videoPath = value;
             // A video is made at the game's own pace, one frame per sixtieth of a second.
             o.automation.headless = true;
             o.virtualClock = true;
             o.noPacing = true;
             return true;
         }},
    {.name = "--help",
     .help = "show this help and the folders in use, then exit",
     .flag = [](RunOptions& o) { o.help = true; }},
    {.name = "--version",
     .help = "show the version, then exit",
     .flag = [](RunOptions& o) { o.version = true; }},
};

// Compares whole names, so "--frames=5" finds nothing and ends as an unknown option. The port=N
// row has neither flag nor value; IsOption skips it, which leaves such arguments to the words.
const RunOptionRow* FindOption(const std::string& arg) {
    for (const RunOptionRow& row : kRunOptionRows) {
        if (row.IsOption() && arg == row.name) return &row;
    }
    return nullptr;
}
}  // namespace

std::span<const RunOptionRow> RunOptionTable() {
    return kRunOptionRows;
}

bool RunOptionRow::OfferedTo(FolderOwner owner) const {
    return takes == Takes::Both ||
           takes == (owner == FolderOwner::Server ? Takes::Server : Takes::Client);
}

std::string RunOptionRow::Form() const {
    return argument ? std::string(name) + " " + argument : std::string(name);
}

// Falls back to help when a row has no serverHelp, so a row needs the second text only where the
// server's meaning differs.
const char* RunOptionRow::HelpFor(FolderOwner owner) const {
    return owner == FolderOwner::Server && serverHelp ? serverHelp : help;
}

// Stops at the first bad argument and returns false with error set. What earlier arguments stored
// in options stays there, so after a failure options may be half filled. argv[0] is the program's
// name and is passed over.
bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const RunOptionRow* option = FindOption(arg);
        if (!option) {
            if (arg.rfind("--", 0) == 0) {
                *error = "unknown option " + arg;
                return false;
            }
            options->words.push_back(arg);
        } else if (option->flag) {
            option->flag(*options);
        } else {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            // The increment consumes the value, so the loop does not read it again as an option. A
            // value that starts with "--" is taken as it is: "--script --stats" names a script
            // called "--stats".
            const std::string value = argv[++i];
            std::string need;
            // On failure the function fills need, which completes the message, as in: --frames
            // needs a non-negative number, not "x".
            if (!option->value(*options, value, &need)) {
                *error = arg + " needs " + need + ", not \"" + value + "\"";
                return false;
            }
        }
    }
    // Checked after the loop because --video and --replay may come in either order.
    if (!options->videoPath.empty() && options->replayPath.empty()) {
        *error = "--video needs --replay FILE";
        return false;
    }
    return true;
}

std::string RunOptionsUsage(const std::string& program, FolderOwner owner) {
    std::string usage = "usage: " + program;
    for (const RunOptionRow& option : kRunOptionRows) {
        if (option.OfferedTo(owner)) usage += " [" + option.Form() + "]";
    }
    return usage + "\n";
}

namespace {
// Just wide enough for the longest form in the table: "  --draw-only-screenshots" is 25 characters
// and still gets one space before its help.
constexpr std::size_t kHelpColumn = 26;
}  // namespace

std::string RunOptionsHelp(const std::string& program, FolderOwner owner) {
    const bool server = owner == FolderOwner::Server;
    std::string text = "Usage: " + program + (server ? " [options] [port=N]\n" : " [options]\n");
    text += "\nOptions:\n";
    for (const RunOptionRow& option : kRunOptionRows) {
        if (!option.OfferedTo(owner)) continue;
        std::string form = "  " + option.Form();
        // Pads to the help column but adds at least one space, so a form of 26 or more characters
        // would push its help to the right instead of touching it. "  --frames N" grows from 12 to
        // 26.
        form.resize(std::max(form.size() + 1, kHelpColumn), ' ');
        text += form + option.HelpFor(owner) + "\n";
    }
    text += "\nSIGINT and SIGTERM shut down normally, saving first.\n";
    text += "\nFolders in use (from this working folder):\n";
    FolderPlan plan = PlanFolders(owner, CurrentFolderFacts());
    std::string report = FolderReport(plan, owner);
    // Indents the report line by line. Each line, the last included, must end with '\n', since the
    // next start is end + 1; an empty report adds nothing.
    for (size_t start = 0; start < report.size();) {
        size_t end = report.find('\n', start);
        text += "  " + report.substr(start, end - start + 1);
        start = end + 1;
    }
    // A planning error becomes one more line of the help instead of stopping it.
    if (!plan.error.empty()) text += "  " + plan.error + "\n";
    return text;
}

// --version wins when both are given, and nothing is printed when neither is. This only prints:
// ending the program on true is left to the caller.
bool AnswerInformationOptions(const RunOptions& options, const std::string& program,
                              FolderOwner owner, const std::string& versionLine,
                              const std::string& helpEnd) {
    if (options.version) {
        std::printf("%s\n", versionLine.c_str());
    } else if (options.help) {
        std::printf("%s%s", RunOptionsHelp(program, owner).c_str(), helpEnd.c_str());
    } else {
        return false;
    }
    std::fflush(stdout);
    return true;
}
