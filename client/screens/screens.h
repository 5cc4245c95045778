#pragma once
#include <string>
// The screens drawn over the living world, one per scene, and the corners they share. They hold
// no state: everything shown comes from the frame state, the map and the players.
#include <string>

void DrawDifficultyScreen();  // scene 1
void DrawPlayScreen();        // scene 2
void DrawDefeatScreen();      // scene 3
void DrawClearScreen();       // scene 4

// "Tarnox", large, at the top of the title and difficulty screens.
void DrawGameName();
// The depth read-out and the difficulty at the bottom of the play, defeat and clear screens.
void DrawDepthDisplay();
// Under "掘りボタンを押してスタート": the Dig key or button of every device present, as bound now.
void DrawDigKeysLine(int y);
// The version at the bottom right of the title, difficulty and ranking screens.
void DrawVersionCorner();
// The frame rate (and, online, the traffic) in the bottom left corner.
void DrawDebugOverlay();

// Defeat and clear ignore the players' presses before this scene frame.
constexpr int kEndInputFrame = 91;

// Alpha of the defeat and clear captions at a scene frame: hidden for 60 frames, then fading in
// until fully opaque at frame 188.
int EndCaptionAlpha(int sceneFrames);
// Alpha of the pause sign, pulsing between 150 and 250.
int PauseSignAlpha(int loopCounter);

// While the leave key is held (from a few frames on): a ring filling towards the moment the run
// is left, with a line saying so.
void DrawLeaveProgress(int heldFrames, int leaveFrames);
// The short notice line (frameState.noticeText) while frameState.noticeFrames runs down; when it
// is free, the next file a writer could not save (kit/core/write_failures.h) is named there.
void DrawNotice();
// The hint line (frameState.hintText) while frameState.hintFrames runs down, over the play.
void DrawHintLine();
// A line of text centred on the screen at y, on a panel of its own as wide as the text, both at
// this opacity (255: opaque).
void DrawLineOnPanel(int y, unsigned int colour, double scale, const std::string& text,
                     int opacity);
// Shows a short notice for a few seconds.
void ShowNotice(const std::string& text);
