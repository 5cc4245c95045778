#pragma once
// The client's frame state: which scene runs, how long it has run, and the flags that change how
// a frame behaves. One instance for the whole program.
#include <string>

enum Scene {
    SceneTitle = 0,
    SceneDifficultySelect = 1,
    ScenePlay = 2,
    SceneDefeat = 3,
    SceneClear = 4,
    SceneRanking = 5,
    SceneSettings = 6,
    SceneOnlineMenu = 7,
    SceneRestart = 8,
};

enum PauseState { PauseNone = 0, PauseByPlayer = 1, PauseByFocus = 2 };

enum RunEnd { RunEndNone = 0, RunEndDefeat = 1, RunEndClear = 2 };

struct FrameState {
    int scene = SceneTitle;
    int sceneFrames = 0;
    int frameCounter = 0;
    int loopCounter = 0;
    bool onlineActive = false;
    bool textInputActive = false;
    bool chatInputOpen = false;
    int chatInputHandle = -1;
    bool debugOverlayOn = false;
    bool quitRequested = false;
    int titleCursor = 0;
    int pauseState = PauseNone;
    int pauseRequest = PauseNone;
    int runFrames = 0;
    int worldFrames = 0;  // frames in which the world ran (not paused) since the program started
    bool runResultRecorded = false;  // the current run's result is in its ranking already
    bool rankingAfterRun = false;    // the ranking was entered from Defeat or Clear, not the title
    double measuredFps = 0.0;        // the pacing's last figure, for the debug overlay
    bool menuOverPlay = false;       // a menu over a run has the local players' keys
    int noticeFrames = 0;            // frames the short notice line stays up
    std::string noticeText;
    int hintFrames = 0;  // frames the newcomer hint line stays up
    const char* hintText = "";
    int defeatCause = 0;  // what took the health of the last player defeated (HurtCause)
    // A run simulated out of sight (the ghost's path, the frames a seek in the replay viewer
    // skips, --verify-replay) is running: it makes no sound, shakes no pad and explains no hurt,
    // so nothing of it reaches the player or the save folder.
    bool offstageRun = false;
    // The server ended this online run because a restart vote passed: nobody was defeated, and
    // the end screen says what happened instead.
    bool endedByRestartVote = false;
};

extern FrameState frameState;

// Marks what runs during its lifetime as out of sight (offstageRun), and puts back the mark it
// found: a seek inside something already out of sight stays out of sight.
class COffstageScope {
  public:
    COffstageScope() : was(frameState.offstageRun) { frameState.offstageRun = true; }
    ~COffstageScope() { frameState.offstageRun = was; }
    COffstageScope(const COffstageScope&) = delete;
    COffstageScope& operator=(const COffstageScope&) = delete;

  private:
    bool was;
};

// Switches scene; sceneFrames restarts only when the scene actually changes.
void ChangeScene(int scene);
// Ends an offline run in Play: RunEndClear shows the clear screen, any other non-zero kind the
// defeat screen. Does nothing online, outside Play, or for RunEndNone.
void EndRun(int kind);
