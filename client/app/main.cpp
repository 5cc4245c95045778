// Tarnox: the game client.
#include <cstdio>
#include <string>

#include "client/app/client_program.h"
#include "kit/core/standard_input.h"
#include "kit/core/stop_signal.h"
#include "kit/system/run_options.h"

int main(int argc, char** argv) {
    GuardStandardDescriptors();
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "Tarnox: %s\n%s", error.c_str(), RunOptionsUsage("Tarnox").c_str());
        return 2;
    }
    if (!ApplyRunOptions(options, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    InstallStopSignalHandlers();
    return RunClient(options) == 0 ? 0 : 255;
}
