#include "kit/system/run_options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
bool ParseInt(const std::string& text, long long low, long long high, long long* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || parsed < low || parsed > high) return false;
    *value = parsed;
    return true;
}
}  // namespace

bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto needValue = [&](std::string* value) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            *value = argv[++i];
            return true;
        };
        std::string value;
        long long number = 0;
        if (arg == "--headless") {
            options->automation.headless = true;
        } else if (arg == "--no-pacing") {
            options->noPacing = true;
        } else if (arg == "--virtual-clock") {
            options->virtualClock = true;
            options->noPacing = true;
        } else if (arg == "--draw-only-screenshots") {
            options->automation.drawOnlyForScreenshots = true;
        } else if (arg == "--text-boxes") {
            options->automation.textBoxes = true;
        } else if (arg == "--help") {
            options->help = true;
        } else if (arg == "--version") {
            options->version = true;
        } else if (arg == "--sound-peak") {
            options->soundPeak = true;
        } else if (arg == "--stats") {
            options->stats = true;
        } else if (arg == "--map-dump") {
            if (!needValue(&options->mapDumpPath)) return false;
        } else if (arg == "--language") {
            if (!needValue(&value)) return false;
            options->language = value;
        } else if (arg == "--verify-replay") {
            if (!needValue(&value)) return false;
            options->verifyReplayPaths.push_back(value);
            options->automation.headless = true;
        } else if (arg == "--replay") {
            if (!needValue(&options->replayPath)) return false;
        } else if (arg == "--video") {
            if (!needValue(&options->videoPath)) return false;
            // A video is made at the game's own pace, one frame per sixtieth of a second.
            options->automation.headless = true;
            options->virtualClock = true;
            options->noPacing = true;
        } else if (arg == "--script") {
            if (!needValue(&options->automation.scriptPath)) return false;
        } else if (arg == "--frames") {
            if (!needValue(&value)) return false;
            if (!ParseInt(value, 0, 1000000000, &number)) {
                *error = "--frames needs a non-negative number, not \"" + value + "\"";
                return false;
            }
            options->automation.frameLimit = static_cast<int>(number);
        } else if (arg == "--clock-start") {
            if (!needValue(&value)) return false;
            if (!ParseInt(value, kDefaultClockStart, kMaxClockStart, &number)) {
                *error = "--clock-start needs milliseconds " + std::to_string(kDefaultClockStart) +
                         ".." + std::to_string(kMaxClockStart) + ", not \"" + value + "\"";
                return false;
            }
            options->clockStart = number;
        } else if (arg == "--seed") {
            if (!needValue(&value)) return false;
            if (!ParseInt(value, 0, 4294967295LL, &number)) {
                *error = "--seed needs a number 0..4294967295, not \"" + value + "\"";
                return false;
            }
            options->seed = static_cast<unsigned int>(number);
        } else if (arg == "--command") {
            if (!needValue(&value)) return false;
            options->command = value;
        } else if (arg == "--port") {
            if (!needValue(&value)) return false;
            options->words.push_back("port=" + value);
        } else if (arg == "--screenshot") {
            if (!needValue(&value)) return false;
            size_t colon = value.find(':');
            if (colon == std::string::npos ||
                !ParseInt(value.substr(0, colon), 1, 1000000000, &number) ||
                colon + 1 >= value.size()) {
                *error = "--screenshot needs N:PATH, not \"" + value + "\"";
                return false;
            }
            options->automation.screenshots.emplace_back(static_cast<int>(number),
                                                         value.substr(colon + 1));
        } else if (arg.rfind("--", 0) == 0) {
            *error = "unknown option " + arg;
            return false;
        } else {
            options->words.push_back(arg);
        }
    }
    if (!options->videoPath.empty() && options->replayPath.empty()) {
        *error = "--video needs --replay FILE";
        return false;
    }
    return true;
}

namespace {
enum class Takes { Both, Client, Server };
struct OptionHelp {
    const char* form;
    const char* meaning;
    Takes takes;
};
constexpr OptionHelp kOptionHelp[] = {
    {"port=N", "listen on UDP port N, 1-65535 (not stored in the configuration)", Takes::Server},
    {"--port N", "the same as port=N; with --command, the server on port N", Takes::Server},
    {"--command LINE",
     "run the console line LINE on the server running here (the default port unless --port), "
     "print what it logged, then exit",
     Takes::Server},
    {"--headless", "no window or sound", Takes::Client},
    {"--headless", "no window; the console is read from standard input", Takes::Server},
    {"--script FILE", "feed input events from FILE", Takes::Client},
    {"--frames N", "leave after main-loop iteration N, shutting down normally", Takes::Both},
    {"--screenshot N:PATH", "after iteration N write the screen to PATH (PNG); repeatable",
     Takes::Client},
    {"--no-pacing", "run iterations back to back", Takes::Both},
    {"--virtual-clock", "the clock advances 1000/60 ms per iteration; implies --no-pacing",
     Takes::Both},
    {"--clock-start MS", "the clock reads MS at start instead of 1000 (tests of long runs)",
     Takes::Both},
    {"--seed N", "seed the random generator with N", Takes::Both},
    {"--stats", "print one line of frame statistics at exit", Takes::Both},
    {"--draw-only-screenshots", "draw only the iterations a screenshot is due", Takes::Client},
    {"--text-boxes", "with each screenshot PATH also write PATH.boxes, where its texts lie",
     Takes::Client},
    {"--sound-peak", "print the loudest sample of the headless mix at exit", Takes::Client},
    {"--map-dump PATH", "at exit write the map's cells to PATH as text (for tests)", Takes::Both},
    {"--language ja|en",
     "speak Japanese or English (the game's texts, the server's console and log), whatever is set",
     Takes::Both},
    {"--replay FILE", "watch a replay; Escape ends the program", Takes::Client},
    {"--verify-replay FILE",
     "simulate a replay headless and check its result; repeatable (exit 0 all same, 1 one differs, "
     "2 one is not a replay)",
     Takes::Client},
    {"--video OUT",
     "with --replay: write it headless to OUT as a video with its sound (.mp4 or .webm), then exit",
     Takes::Client},
    {"--help", "show this help and the folders in use, then exit", Takes::Both},
    {"--version", "show the version, then exit", Takes::Both},
};

bool Offered(const OptionHelp& option, FolderOwner owner) {
    return option.takes == Takes::Both ||
           option.takes == (owner == FolderOwner::Server ? Takes::Server : Takes::Client);
}
}  // namespace

std::string RunOptionsUsage(const std::string& program, FolderOwner owner) {
    std::string usage = "usage: " + program;
    for (const OptionHelp& option : kOptionHelp) {
        if (Offered(option, owner)) usage += " [" + std::string(option.form) + "]";
    }
    return usage + "\n";
}

namespace {
constexpr std::size_t kHelpColumn = 26;
}  // namespace

std::string RunOptionsHelp(const std::string& program, FolderOwner owner) {
    const bool server = owner == FolderOwner::Server;
    std::string text = "Usage: " + program + (server ? " [options] [port=N]\n" : " [options]\n");
    text += "\nOptions:\n";
    for (const OptionHelp& option : kOptionHelp) {
        if (!Offered(option, owner)) continue;
        std::string form = "  " + std::string(option.form);
        form.resize(std::max(form.size() + 1, kHelpColumn), ' ');
        text += form + option.meaning + "\n";
    }
    text += "\nSIGINT and SIGTERM shut down normally, saving first.\n";
    text += "\nFolders in use (from this working folder):\n";
    FolderPlan plan = PlanFolders(owner, CurrentFolderFacts());
    std::string report = FolderReport(plan, owner);
    for (size_t start = 0; start < report.size();) {
        size_t end = report.find('\n', start);
        text += "  " + report.substr(start, end - start + 1);
        start = end + 1;
    }
    if (!plan.error.empty()) text += "  " + plan.error + "\n";
    return text;
}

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
