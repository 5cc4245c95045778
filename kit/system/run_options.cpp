#include "kit/system/run_options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "kit/core/clock.h"
#include "kit/core/random.h"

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
        } else if (arg == "--script") {
            if (!needValue(&options->automation.scriptPath)) return false;
        } else if (arg == "--frames") {
            if (!needValue(&value)) return false;
            if (!ParseInt(value, 0, 1000000000, &number)) {
                *error = "--frames needs a non-negative number, not \"" + value + "\"";
                return false;
            }
            options->automation.frameLimit = static_cast<int>(number);
        } else if (arg == "--seed") {
            if (!needValue(&value)) return false;
            if (!ParseInt(value, 0, 4294967295LL, &number)) {
                *error = "--seed needs a number 0..4294967295, not \"" + value + "\"";
                return false;
            }
            options->seed = static_cast<unsigned int>(number);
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
    return true;
}

std::string RunOptionsUsage(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--script FILE] [--frames N] [--screenshot N:PATH]... [--no-pacing]"
           " [--virtual-clock] [--seed N] [--stats] [--draw-only-screenshots] [--text-boxes]"
           " [--sound-peak]"
           " [--map-dump PATH]"
           " [--help] [--version]\n";
}

namespace {
struct OptionHelp {
    const char* form;
    const char* meaning;
    bool server;  // the server takes it too
};
constexpr OptionHelp kOptionHelp[] = {
    {"port=N", "listen on UDP port N (not stored in the configuration)", true},
    {"--headless", "no window or sound; the server reads its console from standard input", true},
    {"--script FILE", "feed input events from FILE", false},
    {"--frames N", "leave after main-loop iteration N, shutting down normally", true},
    {"--screenshot N:PATH", "after iteration N write the screen to PATH (PNG); repeatable", false},
    {"--no-pacing", "run iterations back to back", true},
    {"--virtual-clock", "the clock advances 1000/60 ms per iteration; implies --no-pacing", true},
    {"--seed N", "seed the random generator with N", true},
    {"--stats", "print one line of frame statistics at exit", true},
    {"--draw-only-screenshots", "draw only the iterations a screenshot is due", false},
    {"--text-boxes", "with each screenshot PATH also write PATH.boxes, where its texts lie", false},
    {"--sound-peak", "print the loudest sample of the headless mix at exit", false},
    {"--map-dump PATH", "at exit write the map's cells to PATH as text (for tests)", true},
    {"--help", "show this help and the folders in use, then exit", true},
    {"--version", "show the version, then exit", true},
};
constexpr std::size_t kHelpColumn = 26;
}  // namespace

std::string RunOptionsHelp(const std::string& program, FolderOwner owner) {
    const bool server = owner == FolderOwner::Server;
    std::string text = "Usage: " + program + (server ? " [options] [port=N]\n" : " [options]\n");
    text += "\nOptions:\n";
    for (const OptionHelp& option : kOptionHelp) {
        bool isWord = option.form[0] != '-';
        if ((server && !option.server) || (!server && isWord)) continue;
        std::string form = "  " + std::string(option.form);
        form.resize(std::max(form.size() + 1, kHelpColumn), ' ');
        text += form + option.meaning + "\n";
    }
    text += "\nSIGINT and SIGTERM shut down normally, saving first.\n";
    text += "\nFolders in use (from this working folder):\n";
    FolderPlan plan = PlanFolders(owner, CurrentFolderFacts());
    std::string report = FolderReport(plan);
    for (size_t start = 0; start < report.size();) {
        size_t end = report.find('\n', start);
        text += "  " + report.substr(start, end - start + 1);
        start = end + 1;
    }
    if (!plan.error.empty()) text += "  " + plan.error + "\n";
    return text;
}

bool AnswerInformationOptions(const RunOptions& options, const std::string& program,
                              FolderOwner owner, const std::string& versionLine) {
    if (options.version) {
        std::printf("%s\n", versionLine.c_str());
    } else if (options.help) {
        std::printf("%s", RunOptionsHelp(program, owner).c_str());
    } else {
        return false;
    }
    std::fflush(stdout);
    return true;
}

bool ApplyRunOptions(const RunOptions& options, std::string* error) {
    if (options.seed) SRand(*options.seed);
    UseVirtualClock(options.virtualClock);
    SetKitAutomation(options.automation);
    if (!options.automation.scriptPath.empty() &&
        !LoadInputScript(options.automation.scriptPath, error)) {
        return false;
    }
    return true;
}
