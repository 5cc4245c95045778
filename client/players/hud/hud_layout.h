#pragma once
#include "client/base/screen_size.h"

// Where each player's part of the heads-up display sits on the 800 x 600 screen.

// Offline each player index has its panel centred at (2 x index + 1) x 800 / 8: the four local
// players get a quarter of the screen's width each. Online the local panel is centred.
constexpr int kHudColumns = 8;
constexpr int kOnlinePanelX = kScreenWidth / 2;

inline int PanelCentreX(int index, bool online) {
    return online ? kOnlinePanelX : (2 * index + 1) * kScreenWidth / kHudColumns;
}

// The fonts the display uses (resource registry numbers).
constexpr int kFontSmall = 0;
constexpr int kFontLabel = 1;
constexpr int kFontNumbers = 3;
constexpr int kFontLarge = 4;
