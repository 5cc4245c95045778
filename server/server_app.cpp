#include "server/server_app.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/frame_pacing.h"
#include "common/frame_stats.h"
#include "common/report_error.h"
#include "common/text_utils.h"
#include "common/version.h"
#include "kit/core/clock.h"
#include "kit/core/error_log.h"
#include "kit/core/folders.h"
#include "kit/core/standard_input.h"
#include "kit/core/stop_signal.h"
#include "kit/draw/font.h"
#include "kit/draw/graphics.h"
#include "kit/system/automation.h"
#include "kit/system/key_input.h"
#include "kit/system/run_options.h"
#include "kit/system/system.h"
#include "server/console.h"
#include "server/files/server_config.h"
#include "server/files/server_log.h"
#include "server/game/map_server.h"
#include "server/server_frame.h"
#include "server/server_lifetime.h"
#include "server/status_window.h"
#include "world/map_dump.h"

namespace {
constexpr int StatusRedrawFrames = 10;
constexpr int NoFoldersStatus = 1;
constexpr int PromptInputBytes = 5;
constexpr int PromptPauseMs = 20;
constexpr const char* PortPromptText = "ポート(UDP)を入力(省略するとデフォルト)";
constexpr const char* KitFailedText = "DXライブラリ の初期化に失敗しました！";

bool DisplayAvailable() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

void ConfigureWindow() {
    ChangeWindowMode(true);
    SetGraphMode(StatusWindowWidth, StatusWindowHeight, 16, 60);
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
    if (options.automation.headless) return false;
    KitEnd();
    options.automation.headless = true;
    SetKitAutomation(options.automation);
    return KitInit() != -1;
}

// The operator types the port; nothing on the prompt when the window is closed during it.
std::optional<int> PromptForPortInWindow() {
    int input = MakeKeyInput(PromptInputBytes, true, true, true);
    SetActiveKeyInput(input);
    std::optional<int> port;
    while (CheckKeyInput(input) == 0) {
        if (ProcessMessage() == -1) {
            DeleteKeyInput(input);
            return std::nullopt;
        }
        ClearDrawScreen();
        DrawString(0, 0, PortPromptText, GetColor(255, 255, 255));
        DrawKeyInputString(0, 12, input);
        ScreenFlip();
        Sleep(PromptPauseMs);
    }
    port = PromptedPort(GetKeyInputNumber(input));
    DeleteKeyInput(input);
    return port;
}

// One line of standard input; an empty line or the end of input gives the default port.
std::optional<int> PromptForPortOnStandardInput() {
    std::printf("%s\n", PortPromptText);
    std::fflush(stdout);
    std::string line;
    while (!PollStandardInputLine(&line)) {
        if (StopSignalReceived()) return std::nullopt;
        if (StandardInputEnded()) return PromptedPort(0);
        Sleep(PromptPauseMs);
    }
    return PromptedPort(TextToInt(line));
}

void RunLoop(bool headless, bool stopRequested, FramePacing& pacing, FrameStats& stats) {
    int loopCounter = 0;
    while (true) {
        KitBeginFrame();
        stats.BeginWork();
        ServerFrame(TakeConsoleLine());
        if (!headless && !DrawingSkipped(pacing) && loopCounter % StatusRedrawFrames == 0) {
            DrawStatusWindow(pacing.measuredFps);
            ScreenFlip();
            ClearDrawScreen();
        }
        stats.EndWork();
        PaceFrame(pacing);
        if (stopRequested || StopSignalReceived() || ProcessMessage() == -1) break;
        loopCounter += 1;
    }
}
}  // namespace

int RunServer(int argc, char** argv) {
    GuardStandardDescriptors();
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), RunOptionsUsage("Tarnox_Server").c_str());
        return 2;
    }
    if (AnswerInformationOptions(options, "Tarnox_Server", FolderOwner::Server, VersionLine())) {
        return 0;
    }
    // The server serves without its assets (they only give the status window its icon).
    if (!SettleFolders(FolderOwner::Server, false, &error)) {
        std::fprintf(stderr, "Tarnox_Server: %s\n", error.c_str());
        return NoFoldersStatus;
    }
    InstallStopSignalHandlers();
    // A closed standard output (a reader that went away) must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    if (!DisplayAvailable()) options.automation.headless = true;
    if (!ApplyRunOptions(options, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    ConfigureWindow();
    if (!StartKit(options)) {
        ShowMessageBox(KitFailedText, "Error!!", MessageBoxIcon::Error);
        return -1;
    }
    const bool headless = options.automation.headless;
    SetLogEcho(headless);
    PrepareStatusFont();

    PrepareServer();
    int port = ChoosePort(options.words, ConfiguredPort());
    SetDrawScreen(DX_SCREEN_BACK);
    std::optional<int> chosen = port;
    if (port == -1) chosen = headless ? PromptForPortOnStandardInput() : PromptForPortInWindow();

    FramePacing pacing;
    pacing.sleepAllowed = !options.noPacing;
    FrameStats stats;
    if (chosen) {
        bool stopRequested = false;
        if (OpenServer(*chosen)) {
            StartFirstGame();
            OpenConsole(headless);
        } else {
            ReportError("サーバーを建てられなかった！");
            stopRequested = true;
        }
        RunLoop(headless, stopRequested, pacing, stats);
        // The map as the loop left it, before the leaving participants can end the game.
        if (!options.mapDumpPath.empty()) WriteMapDump(ServerMap(), true, options.mapDumpPath);
        CloseConsole();
    }
    CloseServer();
    if (options.stats) std::printf("%s\n", stats.Line(pacing.measuredFps).c_str());
    KitEnd();
    return 0;
}
