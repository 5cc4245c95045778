#pragma once
// The ranking scene: one difficulty's ranking ten rows at a time, browsed with Left and Right
// and scrolled with Up and Down.

// Scene logic, once per frame of the ranking scene.
void UpdateRankingScreen();
// The same for given hold counters of Left, Right, Up and Down (0 up, 1 pressed this frame,
// n held n frames).
void StepRankingScreen(int leftHold, int rightHold, int upHold, int downHold);
// The page, then the version corner.
void DrawRankingScreen();
