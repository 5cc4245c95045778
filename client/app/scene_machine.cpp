/*
 * Runs one frame of the game: the world moves unless paused, the current scene's logic reacts to
 * input, session traffic is handled, the picture is drawn if asked, and the counters advance.
 * Scene handlers steer through shared frameState, calling ChangeScene to move on and setting
 * pauseRequest to stop or resume the world. That request becomes pauseState only at the end of the
 * frame, so the steps of one frame see the same pause state. LeaveToTitle is the common way out,
 * reached from the pause menu and from a held Escape. Replays run through here too, so results
 * must not depend on whether a frame is drawn.
 */
#include "client/app/scene_machine.h"

#include <algorithm>

#include "client/app/ghost.h"
#include "client/app/online_frame.h"
#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/input/menu_keys.h"
#include "client/lobby/online_menu.h"
#include "client/players/player.h"
#include "client/players/player_table.h"
#include "client/ranking/ranked_replays.h"
#include "client/ranking/ranking.h"
#include "client/ranking/ranking_screen.h"
#include "client/replay/replay_playback.h"
#include "client/replay/replay_recorder.h"
#include "client/run/run_camera.h"
#include "client/run/run_reset.h"
#include "client/run/run_summary.h"
#include "client/screens/pause_menu.h"
#include "client/screens/screens.h"
#include "client/screens/settings_menu.h"
#include "client/screens/title_screen.h"
#include "client/sound/sound_registry.h"
#include "client/world/map_draw.h"
#include "client/world/object_lists.h"
#include "client/world/sound_listener.h"
#include "common/text_catalogue.h"
#include "kit/draw/graphics.h"
#include "kit/system/key_input.h"
#include "kit/system/system.h"
#include "world/difficulty.h"

namespace {
constexpr int kEndJingleFrame = 60;
// Compared with a strict greater-than, so frame 31 is the first on which a press leaves the page;
// the press that opened it does not close it at once.
constexpr int kRankingInputFrame = 30;

// Dig, Bomb or Jump pressed this frame on the device of any player slot.
bool AnyPlayerPressedGo() {
    for (int index = 0; index < static_cast<int>(players.size()); ++index) {
        const CPlayer* player = PlayerAt(index);
        if (!player) continue;
        for (int action : {ActionDig, ActionBomb, ActionJump}) {
            if (ActionState(player->input, action) == 1) return true;
        }
    }
    return false;
}

// Enter on the difficulty screen starts as Dig of the first keyboard's player would.
void JoinFirstKeyboardPlayer() {
    for (int slot = 0; slot < kDeviceSlots; ++slot) {
        // Only the first keyboard slot is considered, as the return below ends the search whether
        // or not its player joined. With a pad in slot 0 and keyboards in slots 1 and 2, Enter can
        // join slot 1 but not slot 2.
        if (DeviceOf(slot)->kind != DeviceKeyboard) continue;
        CPlayer* player = PlayerAt(slot);
        // The player must be unjoined and still hold this slot's own device; otherwise Enter does
        // nothing.
        if (player && !player->joined && player->input == DeviceOf(slot)) player->Join();
        return;
    }
}

void TitleLogic() {
    frameState.pauseRequest = PauseNone;
    frameState.runFrames = 0;
    PlayMusic(kMusicSurface, true);
    const int chosen = UpdateTitleMenu();
    // The summary of a run left stays on the title until the player goes on from it.
    if (chosen != kTitleNothingChosen) lastRunSummary = RunSummary{};
    switch (chosen) {
        case TitleStart:
            ChangeScene(SceneDifficultySelect);
            break;
        case TitleOnline:
            OpenOnlineMenuFromTitle();
            break;
        case TitleSettings:
            ResetSettingsMenu();
            ChangeScene(SceneSettings);
            break;
        case TitleRanking:
            frameState.rankingAfterRun = false;
            FindRankingReplays();
            ChangeScene(SceneRanking);
            break;
        case TitleQuit:
            frameState.quitRequested = true;
            break;
    }
}

void DifficultyLogic() {
    frameState.pauseRequest = PauseNone;
    frameState.runFrames = 0;
    PlayMusic(kMusicSurface, true);
    // Going back returns at once, so the same frame neither joins a player nor changes the
    // difficulty.
    if (MenuPressed(ActionPause) || MenuBack()) {
        ChangeScene(SceneTitle);
        return;
    }
    // A live Enter and one held by a replay take the same path, so playback joins the player on
    // the same frame. The recorder is told even when the join had no effect.
    if (EnterPressed() || ReplayFrameEnterJoin()) {
        JoinFirstKeyboardPlayer();
        RecordEnterJoin();
    }
    // The difficulty stops at Easy and Expert without wrapping round, and a press at either end
    // makes no sound.
    if (MenuPressed(ActionLeft) && map.difficulty > kDifficultyEasy) {
        --map.difficulty;
        PlaySound(kSeMenuChange, 0.5, 1.0, 0);
    }
    if (MenuPressed(ActionRight) && map.difficulty < kDifficultyExpert) {
        ++map.difficulty;
        PlaySound(kSeMenuChange, 0.5, 1.0, 0);
    }
}

// Escape tapped or the pause key opens the pause menu; offline it also pauses the run.
bool PauseMenuAsked() {
    // While text is being typed, these keys belong to the input line and must not open the menu.
    return !frameState.textInputActive && (SuperendTapped() || MenuPressed(ActionPause));
}

void RunPauseMenu() {
    switch (UpdatePauseMenu()) {
        case PauseMenuResumes:
            // Only the request is cleared here; the world moves again on the next frame, once
            // RunSceneMachine has copied it.
            frameState.pauseRequest = PauseNone;
            break;
        case PauseMenuLeaves:
            LeaveToTitle();
            break;
        default:
            break;
    }
}

void PlayLogic() {
    if (pauseMenu.open) {
        RunPauseMenu();
        // Offline an open menu ends the step here. Online the session goes on behind the menu, so
        // the world step below still runs unless the menu has just left the play scene.
        if (!frameState.onlineActive) return;
        if (frameState.scene != ScenePlay) return;
    } else if (frameState.onlineActive && PauseMenuAsked()) {
        OpenPauseMenu();
    }
    if (frameState.pauseState == PauseNone) {
        UpdateWorldAndCamera();
        // Returns before the pause requests below, so neither a lost focus nor the menu stops an
        // online run.
        if (frameState.onlineActive) {
            OnlinePlayStep();
            return;
        }
        // A replay being watched runs on while the window is in the background.
        if (!GetActiveFlag() && !ReplayedActionsInUse()) frameState.pauseRequest = PauseByFocus;
        // Checked after the focus, so when both happen on one frame the player's pause wins and
        // does not end by itself when the window becomes active.
        if (PauseMenuAsked()) {
            frameState.pauseRequest = PauseByPlayer;
            OpenPauseMenu();
        }
        return;
    }
    // Reached while paused with no menu open. A pause by focus ends as soon as the window is
    // active again; another kind needs the pause key, and also an active window.
    if (GetActiveFlag() && (frameState.pauseRequest == PauseByFocus || MenuPressed(ActionPause))) {
        frameState.pauseRequest = PauseNone;
    }
}

// Defeat and clear: the world runs on, the result is recorded once, the jingle plays, and from
// frame 91 a press moves on to the ranking (offline; online the server decides).
void EndSceneLogic() {
    frameState.pauseRequest = PauseNone;
    UpdateWorldAndCamera();
    if (frameState.sceneFrames == 1) {
        // Taken before the returns below, so online and replayed runs have a summary too, though
        // only a live offline run goes on to StoreRunResult.
        TakeRunSummary(frameState.scene == SceneDefeat ? SummaryDefeat : SummaryClear);
        if (frameState.onlineActive) return;
        // A replayed run that ended so was ranked when it was played.
        if (ReplayedActionsInUse()) {
            // Must follow TakeRunSummary, which fills the summary this place is written into.
            lastRunSummary.rankPlace = kRankedSomewhere;
            return;
        }
        StoreRunResult();
    }
    if (frameState.sceneFrames == kEndJingleFrame) {
        if (frameState.scene == SceneDefeat) {
            // A run ended by a restart vote was not lost: the vote's own sound has told everyone.
            if (!frameState.endedByRestartVote) PlaySound(kSeGameOver, 1.0, 1.0, 0);
        } else {
            PlaySound(kSeGameClear, 1.5, 1.0, 0);
        }
    }
    if (frameState.sceneFrames >= kEndInputFrame && !frameState.onlineActive &&
        AnyPlayerPressedGo()) {
        // Tells RankingLogic to go on to a restart instead of back to the title.
        frameState.rankingAfterRun = true;
        FindRankingReplays();
        ChangeScene(SceneRanking);
    }
}

void RankingLogic() {
    UpdateRankingScreen();
    if (frameState.sceneFrames > kRankingInputFrame &&
        (AnyPlayerPressedGo() || EnterPressed() || MenuBack())) {
        ChangeScene(frameState.rankingAfterRun ? SceneRestart : SceneTitle);
    }
}

void SettingsLogic() {
    if (UpdateSettingsMenu()) ChangeScene(SceneTitle);
}

void RestartLogic() {
    CloseOnlineMenuIfOpen();
    ResetRun(false);
}

void RunSceneLogic() {
    switch (frameState.scene) {
        case SceneTitle:
            TitleLogic();
            break;
        case SceneDifficultySelect:
            DifficultyLogic();
            break;
        case ScenePlay:
            PlayLogic();
            break;
        case SceneDefeat:
        case SceneClear:
            EndSceneLogic();
            break;
        case SceneRanking:
            RankingLogic();
            break;
        case SceneSettings:
            SettingsLogic();
            break;
        case SceneOnlineMenu:
            OnlineMenuLogic();
            break;
        case SceneRestart:
            RestartLogic();
            break;
    }
}

void DrawSceneScreen() {
    // The scene is read again after the logic has run, so a change already made is drawn on this
    // frame.
    switch (frameState.scene) {
        case SceneTitle:
            DrawTitleScreen();
            break;
        case SceneDifficultySelect:
            DrawDifficultyScreen();
            break;
        case ScenePlay:
            DrawPlayScreen();
            DrawGhostMarker();
            DrawPauseMenu(frameState.onlineActive);
            break;
        case SceneDefeat:
            DrawDefeatScreen();
            break;
        case SceneClear:
            DrawClearScreen();
            break;
        case SceneRanking:
            DrawRankingScreen();
            break;
        case SceneSettings:
            DrawSettingsMenu();
            break;
        case SceneOnlineMenu:
            DrawOnlineMenuScreen();
            break;
        case SceneRestart:
            break;
    }
}

void DrawFrame() {
    // Layers are drawn from back to front, so the order of these calls is what covers what. The
    // light overlay lies over the map, the ghost and the objects, while the object overlays come
    // after it and are not covered by it.
    map.DrawBackground();
    map.DrawMap();
    DrawGhost();  // behind the players
    DrawObjects();
    map.DrawLightOverlay();
    DrawObjectOverlays();
    // The draw mode stays in force until it is set again. Without the return to nearest, the next
    // frame's map and objects would be drawn smoothed as well.
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawSceneScreen();
    SetDrawMode(DX_DRAWMODE_NEAREST);
    // A menu over the run is the one layer on top: the chat and the vote wait beneath it.
    if (frameState.onlineActive && !frameState.menuOverPlay) {
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        DrawOnlineOverlays();
        SetDrawMode(DX_DRAWMODE_NEAREST);
    }
    if (frameState.scene != SceneTitle && !frameState.textInputActive) {
        DrawLeaveProgress(HotKeyState(hotKeys.superend), kLeaveHoldFrames);
    }
    DrawHintLine();
    DrawNotice();
    if (frameState.debugOverlayOn) DrawDebugOverlay();
}

void LeaveToTitleOnHeldEscape() {
    // Tests for equality, not for at least: the count passes kLeaveHoldFrames once per hold, so
    // keeping the key down longer does not leave a second time.
    if (frameState.textInputActive || HotKeyState(hotKeys.superend) != kLeaveHoldFrames) return;
    LeaveToTitle();
}
}  // namespace

// Ends the run or the session and shows the title; nothing is recorded. A run left while it was
// played is summed up on the title.
void LeaveToTitle() {
    // Must come before the reset and the scene change below, which would take away the run being
    // summed up. The runFrames test skips a run that has not yet played a frame.
    if (frameState.scene == ScenePlay && frameState.runFrames > 0) TakeRunSummary(SummaryLeft);
    ClosePauseMenu();
    if (frameState.onlineActive) {
        LeaveOnlineSession();
        frameState.onlineActive = false;
    }
    SetActiveKeyInput(-1);
    // Left set, this flag would keep Escape and the pause key ignored after the return to the
    // title.
    frameState.textInputActive = false;
    CloseOnlineMenuIfOpen();
    ResetRun(false);
    // Comes after ResetRun, so the title stands whatever scene the reset leaves.
    ChangeScene(SceneTitle);
}

void DrawGameFrame() {
    // Draws the present state without a step, which lets the replay viewer show a picture on
    // iterations that simulate no frame.
    DrawFrame();
}

void RunSceneMachine(bool drawThisFrame) {
    RecordFrameStart();
    // worldFrames counts only unpaused frames, unlike frameCounter and sceneFrames below. Objects
    // move before ContactPass, so contacts are tested at this frame's positions.
    if (frameState.pauseState == PauseNone) {
        ++frameState.worldFrames;
        UpdateObjects();
        ContactPass();
    }
    RunSceneLogic();
    // Tested after the scene logic, which may just have left the session.
    if (frameState.onlineActive) RunOnlineBlock();
    // Runs before the drawing, so what the server sent shows in this frame's picture.
    PumpOnlineSession();
    if (drawThisFrame) DrawFrame();
    UpdateSoundEffects();
    UpdateMusicFade();
    ++frameState.frameCounter;
    ++frameState.sceneFrames;
    // A pause asked for on frame 100 lets that frame finish, and frame 101 is the first to stand
    // still.
    frameState.pauseState = frameState.pauseRequest;
    // Catches a scene that changed while the menu was open, such as an online run that ended
    // behind it.
    if (frameState.scene != ScenePlay && pauseMenu.open) ClosePauseMenu();
    LeaveToTitleOnHeldEscape();
    // Closes the recording after the last step that can change the scene, and before
    // KeepFinishedReplay, so a finished replay includes this frame.
    RecordFrameEnd();
    KeepFinishedReplay();
}

void UpdateWorldAndCamera() {
    if (frameState.onlineActive) {
        FollowOnlineCamera();
    } else {
        FollowDeepestPoint();
    }
    // Follows the camera update because the track is chosen from the camera's height.
    UpdateDepthMusic();
}

void UpdateDepthMusic() {
    // True when the low seven bits are all set, so the track is chosen on frames 127, 255, 383 and
    // so on, about every two seconds at 60 frames a second.
    if ((frameState.frameCounter & 127) != 127) return;
    int row = static_cast<int>((map.drawCameraY + 300) / CellSize);
    // The row is taken 300 pixels below drawCameraY. Row 49 still plays the surface track, rows 50
    // to 799 the shallow caves, and row 800 onwards the deep one.
    const MusicName track = row < 50 ? kMusicSurface : row < 800 ? kMusicShallowCaves : kMusicDeep;
    PlayMusic(track, true);
}
