/*
 * Hands the operator's lines to the caller from one of two sources, picked by OpenConsole:
 * standard input, or a key input whose handle is kept here. A handle of -1 means there is no key
 * input, and drawing and closing then do nothing.
 */
#include "server/console.h"

#include "kit/core/standard_input.h"
#include "kit/system/key_input.h"

namespace {
constexpr int kConsoleInputBytes = 100;
enum KeyInputStatus { Typing = 0, Finished = 1, Cancelled = 2 };

bool readsStandardInput = false;
int inputHandle = -1;
}  // namespace

void OpenConsole(bool headless) {
    readsStandardInput = headless;
    if (headless) return;
    inputHandle = MakeKeyInput(kConsoleInputBytes, true, false, false);
    SetActiveKeyInput(inputHandle);
}

void CloseConsole() {
    if (inputHandle >= 0) DeleteKeyInput(inputHandle);
    inputHandle = -1;
}

std::optional<std::string> TakeConsoleLine() {
    if (readsStandardInput) {
        std::string line;
        if (PollStandardInputLine(&line)) return line;
        return std::nullopt;
    }
    if (inputHandle < 0) return std::nullopt;
    int status = CheckKeyInput(inputHandle);
    if (status != Finished && status != Cancelled) return std::nullopt;
    // A cancelled edit yields no line, yet the input is emptied and reactivated just as after a
    // finished one; the text is fetched before the emptying.
    std::optional<std::string> line;
    if (status == Finished) line = GetKeyInputString(inputHandle);
    SetKeyInputString("", inputHandle);
    SetActiveKeyInput(inputHandle);
    return line;
}

void DrawConsoleInput(int x, int y) {
    if (inputHandle >= 0) DrawKeyInputString(x, y, inputHandle);
}
