/*
 * Runs the shell around the server loop through the kit, with a window or headless. StartShell
 * settles which of the two it is and stores the answer in headless, which the port prompt and
 * ShellDraw then follow, so it must run before them. Closing is noticed through ProcessMessage,
 * both in the loop and during the window's prompt.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include "common/text_catalogue.h"
#include "common/version.h"
#include "kit/core/clock.h"
#include "kit/core/error_log.h"
#include "kit/draw/font.h"
#include "kit/draw/graphics.h"
#include "kit/system/automation.h"
#include "kit/system/key_input.h"
#include "kit/system/system.h"
#include "server/server_lifetime.h"
#include "server/server_shell.h"
#include "server/status_window.h"

namespace {
constexpr int kStatusRedrawFrames = 10;
// Five characters are enough for 65535; a larger entry such as 99999 falls back to the default in
// PromptedPort.
constexpr int kPromptInputBytes = 5;
constexpr const char* kKitFailedText = TrMark("DXライブラリ の初期化に失敗しました！");

bool headless = false;

bool DisplayAvailable() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

void ConfigureWindow() {
    ChangeWindowMode(true);
    SetGraphMode(kStatusWindowWidth, kStatusWindowHeight, 16, 60);
    SetMainWindowText("Tarnox Server Ver" + VersionString());
    SetWindowIconID(101);
    SetWindowSizeChangeEnableFlag(true, true);
    SetAlwaysRunFlag(true);
    SetWaitVSyncFlag(false);
    SetOutApplicationLogValidFlag(false);
}

// Starts the kit; without a display the server runs headless rather than not at all.
bool StartKit(RunOptions& options) {
    if (KitInit() != -1) return true;
    // Headless has already been tried, so a second attempt would change nothing.
    if (options.automation.headless) return false;
    // The failed start is ended before the kit is told to go headless and started once more.
    KitEnd();
    options.automation.headless = true;
    SetKitAutomation(options.automation);
    return KitInit() != -1;
}

// The operator types the port; nothing on the prompt when the window is closed during it.
std::optional<int> PromptForPortInWindow() {
    int input = MakeKeyInput(kPromptInputBytes, true, true, true);
    SetActiveKeyInput(input);
    std::optional<int> port;
    while (CheckKeyInput(input) == 0) {
        if (ProcessMessage() == -1) {
            DeleteKeyInput(input);
            return std::nullopt;
        }
        ClearDrawScreen();
        DrawString(0, 0, Tr(kPortPromptText), GetColor(255, 255, 255));
        DrawKeyInputString(0, 12, input);
        ScreenFlip();
        Sleep(kPromptPauseMs);
    }
    port = PromptedPort(GetKeyInputNumber(input));
    DeleteKeyInput(input);
    return port;
}
}  // namespace

bool ApplyShellOptions(const RunOptions& options, std::string* error) {
    return ApplyRunOptions(options, error);
}

bool StartShell(RunOptions& options) {
    if (!DisplayAvailable()) {
        options.automation.headless = true;
        SetKitAutomation(options.automation);
    }
    ConfigureWindow();
    if (!StartKit(options)) {
        ShowMessageBox(Tr(kKitFailedText), "Error!!", MessageBoxIcon::Error);
        return false;
    }
    // Read after StartKit, which may have turned headless on itself.
    headless = options.automation.headless;
    PrepareStatusFont();
    SetDrawScreen(DX_SCREEN_BACK);
    return true;
}

bool ShellHeadless() {
    return headless;
}

std::optional<int> PromptForPort() {
    if (headless) return PromptForPortOnStandardInput();
    return PromptForPortInWindow();
}

void ShellBeginFrame() {
    KitBeginFrame();
}

void ShellDraw(const FramePacing& pacing, int loopCounter) {
    // The window is redrawn when the counter is a multiple of 10; if drawing is skipped on that
    // pass, the next chance is 10 later.
    if (headless || DrawingSkipped(pacing) || loopCounter % kStatusRedrawFrames != 0) return;
    DrawStatusWindow(pacing.measuredFps);
    ScreenFlip();
    // Cleared after the flip, so the next redraw starts on an empty back screen.
    ClearDrawScreen();
}

bool ShellClosed() {
    return ProcessMessage() == -1;
}

void EndShell() {
    KitEnd();
}
