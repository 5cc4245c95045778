#pragma once
#include <string>
// The ranking scene: one difficulty's ranking ten rows at a time, browsed with Left and Right;
// Up and Down choose a row (the page scrolls to keep it shown). A row whose run has a replay
// carries a mark, and R opens the chosen row's replay.

// Scene logic, once per frame of the ranking scene.
void UpdateRankingScreen();
// The same for given hold counters of Left, Right, Up and Down (0 up, 1 pressed this frame,
// n held n frames).
void StepRankingScreen(int leftHold, int rightHold, int upHold, int downHold);
// Looks up which rows of every page have a replay; called on entering the scene (the replay
// files only change while a run is played).
void FindRankingReplays();
// The replay file of the chosen row once R was pressed on a row that has one (the scene logic
// notes it, the main loop opens the viewer), else empty; taking it clears it.
std::string TakeRankingWatchRequest();
// The page, then the version corner.
void DrawRankingScreen();
