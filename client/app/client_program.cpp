#include "client/app/client_program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "client/app/ghost.h"
#include "client/app/online_frame.h"
#include "client/app/replay_verify.h"
#include "client/app/replay_video.h"
#include "client/app/replay_viewer.h"
#include "client/app/scene_machine.h"
#include "client/base/frame_state.h"
#include "client/base/game_settings.h"
#include "client/base/resources.h"
#include "client/base/screen_size.h"
#include "client/input/input.h"
#include "client/input/key_config.h"
#include "client/lobby/online_settings.h"
#include "client/players/player.h"
#include "client/ranking/ranked_replays.h"
#include "client/ranking/ranking.h"
#include "client/ranking/ranking_screen.h"
#include "client/replay/replay_recorder.h"
#include "client/screens/screens.h"
#include "client/screens/volume_page.h"
#include "client/sound/sound_registry.h"
#include "client/world/map_draw.h"
#include "client/world/object_lists.h"
#include "common/frame_pacing.h"
#include "common/frame_stats.h"
#include "common/language_choice.h"
#include "common/text_catalogue.h"
#include "common/version.h"
#include "kit/core/clock.h"
#include "kit/core/error_log.h"
#include "kit/core/files.h"
#include "kit/draw/graphics.h"
#include "kit/sound/sound.h"
#include "kit/system/automation.h"
#include "kit/system/system.h"
#include "world/map_dump.h"

namespace {
constexpr int kWindowIcon = 101;
constexpr int kPlayerCount = 8;
constexpr const char* kFullScreenVariable = "VAVIZO";

// Full screen when the variable is exactly "1", or when the player chose it last time.
bool FullScreenRequested() {
    const char* value = std::getenv(kFullScreenVariable);
    return (value && std::strcmp(value, "1") == 0) || gameSettings.fullScreen;
}

// A settings file with damaged values is put right at once, so the next start reads it clean.
void LoadGameSettings() {
    if (ReadGameSettings() == SettingsFileState::Damaged) WriteGameSettings();
}

// The texts' language: the command line's, else the player's choice, else the desktop's.
void StartLanguage(const RunOptions& options) {
    std::optional<Language> commandLine;
    std::string error;  // main refused a code that names no language
    ReadLanguageOption(options.language, &commandLine, &error);
    StartTextCatalogue(LocaleFolder(),
                       ChooseLanguage(commandLine, gameSettings.language, LanguageOfThisProcess()));
}

bool StartKit() {
    if (!FullScreenRequested()) ChangeWindowMode(true);
    SetGraphMode(kScreenWidth, kScreenHeight, 32, 60);
    SetIntegerScaling(gameSettings.integerScaling);
    SetMainWindowText("Tarnox Ver" + VersionString());
    // The desktop entry's name (org.tarnox.Tarnox.desktop), so the shell shows its icon.
    SetWindowClass("org.tarnox.Tarnox");
    SetWindowIconID(kWindowIcon);
    SetWindowSizeChangeEnableFlag(true, true);
    SetAlwaysRunFlag(true);
    SetWaitVSyncFlag(false);
    SetOutApplicationLogValidFlag(false);
    SetDoubleStartValidFlag(true);
    if (KitInit() == -1) {
        ShowMessageBox(Tr("DXライブラリ の初期化に失敗しました！"), "Error!!",
                       MessageBoxIcon::Error);
        std::fputs("No display could be opened; run with --headless to play without a window.\n",
                   stderr);
        return false;
    }
    return true;
}

void InitialiseGame() {
    frameState.loopCounter = 0;
    // Every save file lives in one folder; a writer killed mid-save left its temporary there.
    RemoveStaleTemporaries(SaveFolder());
    LoadRankTables();
    LoadOnlineSettingsAtStart();
    LoadMusic();
    LoadSoundEffects();
    ApplyVolumes();
    CreateInputDevices();
    ReadKeyConfig();
    frameState.textInputActive = false;
    LoadFontsAndPictures();
    map.InitBlockTable();
    map.NewMap();
    map.drawCameraY = map.cameraY;
    for (int index = 0; index < kPlayerCount; ++index) AddActor(new CPlayer(index));
    PlayMusic(kMusicSurface, true);
    frameState.chatInputHandle = -1;
}

// R on a ranking row with a replay opens the viewer, which returns to the page when closed.
void WatchChosenRankingReplay() {
    const std::string path = TakeRankingWatchRequest();
    if (path.empty()) return;
    std::string why;
    if (!OpenReplayViewerFromRanking(path, &why)) {
        ErrorLogAdd("The replay " + path + " could not be opened: " + why);
        ShowNotice(Tr("リプレイを開けませんでした"));
    }
}

// The window's own keys act in the kit; the game keeps the full screen choice for the next start
// and says when a screenshot was saved.
void FollowWindowKeys() {
    static int toggles = 0;
    static int screenshots = 0;
    if (KitFullScreenToggles() != toggles) {
        toggles = KitFullScreenToggles();
        gameSettings.fullScreen = KitIsFullScreen();
        WriteGameSettings();
    }
    if (KitScreenshotsSaved() != screenshots) {
        screenshots = KitScreenshotsSaved();
        ShowNotice(Tr("スクリーンショットを保存しました"));
    }
}

void ShutDown(const RunOptions& options) {
    // Closing the game during a run leaves it, as leaving to the title would.
    FinishRecordingOnReset();
    KeepFinishedReplay();
    // The map as it was when the loop ended, before leaving a session resets it.
    if (!options.mapDumpPath.empty())
        WriteMapDump(map, !frameState.onlineActive, options.mapDumpPath);
    if (frameState.onlineActive) LeaveOnlineSession();
    SaveRankTables();
    SaveOnlineSettingsAtExit();
    WriteKeyConfig();
    ReleaseObjects();
    KitEnd();
}
}  // namespace

int RunClient(const RunOptions& options) {
    LoadGameSettings();
    StartLanguage(options);
    if (!options.videoPath.empty()) PrepareReplayVideo();
    if (!StartKit()) return -1;
    InitialiseGame();
    if (!options.videoPath.empty()) {
        const int status = WriteReplayVideo(options.replayPath, options.videoPath);
        ReleaseObjects();
        KitEnd();
        return status;
    }
    if (!options.verifyReplayPaths.empty()) {
        int status = kReplayMatches;
        for (const std::string& path : options.verifyReplayPaths) {
            status = std::max(status, VerifyReplay(path));
        }
        ReleaseObjects();
        KitEnd();
        return status;
    }

    if (!options.replayPath.empty()) {
        std::string why;
        if (!OpenReplayViewer(options.replayPath, true, &why)) {
            std::fprintf(stderr, "%s: not a replay this program can read: %s\n",
                         options.replayPath.c_str(), why.c_str());
            ReleaseObjects();
            KitEnd();
            return kReplayUnreadable;
        }
    }

    FramePacing pacing;
    pacing.sleepAllowed = !options.noPacing;
    FrameStats stats;
    for (;;) {
        KitBeginFrame();
        stats.BeginWork();
        UpdateInput();
        bool drawThisFrame = !DrawingSkipped(pacing) && KitDrawingWanted();
        if (ReplayViewerOpen()) {
            RunReplayViewer(drawThisFrame);
        } else {
            RunSceneMachine(drawThisFrame);
            WatchChosenRankingReplay();
            FollowGhost();
        }
        if (drawThisFrame) {
            ScreenFlip();
            ClearDrawScreen();
        }
        stats.EndWork();
        frameState.measuredFps = PaceFrame(pacing);
        if (!frameState.textInputActive && HotKeyState(hotKeys.info) == 1) {
            frameState.debugOverlayOn = !frameState.debugOverlayOn;
        }
        if (frameState.quitRequested || ProcessMessage() == -1) break;
        FollowWindowKeys();
        KeepOnlineSettingsSaved();
        ++frameState.loopCounter;
    }

    const int soundPeak = GetSoundOutputPeak();
    ShutDown(options);
    if (options.soundPeak) std::printf("sound_peak=%d\n", soundPeak);
    if (options.stats) std::printf("%s\n", stats.Line(frameState.measuredFps).c_str());
    return 0;
}
