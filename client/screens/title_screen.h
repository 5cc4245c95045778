#pragma once
// The title menu: はじめる, オンライン, 設定, ランキング and 終了 (asked again before the game
// closes). The scene machine acts on the item chosen.

enum TitleItem {
    TitleStart = 0,
    TitleOnline = 1,
    TitleSettings = 2,
    TitleRanking = 3,
    TitleQuit = 4,
    kTitleItemCount
};
// No item chosen this frame.
constexpr int kTitleNothingChosen = -1;

// Once per frame on the title: moves the cursor (frameState.titleCursor) and returns the item
// chosen, TitleQuit only once the question is answered yes; kTitleNothingChosen otherwise.
int UpdateTitleMenu();
// Scene 0: the game's name, the items, the quit question when open and the version corner.
void DrawTitleScreen();
