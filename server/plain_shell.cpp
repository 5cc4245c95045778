#include <optional>
#include <string>

#include "kit/core/clock.h"
#include "kit/core/random.h"
#include "kit/core/stop_signal.h"
#include "server/server_lifetime.h"
#include "server/server_shell.h"

// The shell of a server built without its window: no window, sound or input library, the
// console on standard input, the iterations counted here for the frame limit and the virtual
// clock.
namespace {
int iteration = 0;
int frameLimit = -1;
}  // namespace

bool ApplyShellOptions(const RunOptions& options, std::string* error) {
    if (!options.automation.scriptPath.empty()) {
        *error = "--script needs the server's window (a build with TARNOX_SERVER_WINDOW)";
        return false;
    }
    if (options.seed) SRand(*options.seed);
    UseVirtualClock(options.virtualClock);
    frameLimit = options.automation.frameLimit;
    return true;
}

bool StartShell(RunOptions& options) {
    options.automation.headless = true;
    return true;
}

bool ShellHeadless() {
    return true;
}

std::optional<int> PromptForPort() {
    return PromptForPortOnStandardInput();
}

void ShellBeginFrame() {
    ++iteration;
    if (iteration > 1 && VirtualClockActive()) AdvanceVirtualClock();
}

void ShellDraw(const FramePacing&, int) {}

bool ShellClosed() {
    return StopSignalReceived() || (frameLimit >= 0 && iteration >= frameLimit);
}

void EndShell() {}
