#include "kit/system/run_options.h"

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
        } else if (arg == "--sound-peak") {
            options->soundPeak = true;
        } else if (arg == "--stats") {
            options->stats = true;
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
           " [--virtual-clock] [--seed N] [--stats] [--draw-only-screenshots] [--sound-peak]\n";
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
