#include "kit/core/standard_input.h"
#include "server/console.h"

// The console of a server built without its window: standard input only.
namespace {
bool readsStandardInput = false;
}  // namespace

void OpenConsole(bool) {
    readsStandardInput = true;
}

void CloseConsole() {
    readsStandardInput = false;
}

std::optional<std::string> TakeConsoleLine() {
    std::string line;
    if (readsStandardInput && PollStandardInputLine(&line)) return line;
    return std::nullopt;
}

void DrawConsoleInput(int, int) {}
