#pragma once
#include <string>
#include <vector>
// The pieces every menu page draws alike: a dimmed backdrop, a heading, a column of items with the
// chosen one at full size, and a hint line at the bottom.

// Darkens the whole picture so a menu reads over the running world.
void DrawMenuBackdrop(int alpha);
void DrawMenuHeading(int y, const std::string& text);
// Items centred at x, one every `step` pixels from y; the item at cursor is drawn larger.
void DrawMenuItems(int x, int y, int step, const std::vector<std::string>& items, int cursor);
// A small grey line of key hints.
void DrawMenuHint(int y, const std::string& text);
