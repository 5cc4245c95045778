#pragma once
#include <string>
#include <vector>
// The pieces every menu page, dialog and end screen draws alike: a dimmed scene, a framed panel
// that hides what lies beneath it, a heading, a column of items with the chosen one marked (a
// highlight bar and a cursor, the chosen item also larger), and a key hint line.

// The small corner texts (the version, the difficulty) are drawn at this opacity.
constexpr int kCornerAlpha = 180;

struct PanelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Darkens the whole picture so a menu reads over the running world.
void DrawMenuBackdrop(int alpha);
// A framed box in the game's pixel style, nearly opaque: the texts beneath it are hidden (and
// left out of the record of where texts lie).
void DrawPanel(const PanelBox& box);
// The same fading in: opacity 0 (not drawn) to 255 (as DrawPanel).
void DrawPanelFaded(const PanelBox& box, int opacity);
// The usual menu page: the scene dimmed and a panel over it.
void DrawMenuPage(const PanelBox& box);
void DrawMenuHeading(int y, const std::string& text);
// Items (Japanese keys, shown through Tr()) centred at x, one every `step` pixels from y; the
// item at cursor is marked and larger.
void DrawMenuItems(int x, int y, int step, const std::vector<std::string>& items, int cursor);
// The marker of a chosen row centred at (x, y): a highlight bar halfWidth to either side with a
// cursor at its left end.
void DrawMenuMarker(int x, int y, int halfWidth);
// The mark of a row that has a replay to watch, centred at (x, y): a small framed play sign.
void DrawReplayMark(int x, int y);
// A small grey line of key hints.
void DrawMenuHint(int y, const std::string& text);
// The hint line of a plain menu list: Up and Down choose, Dig or Enter decides, Escape goes back.
void DrawMenuKeysHint(int y);
// text with "{key}" replaced by the first device's Dig key or button as bound now.
std::string WithDigKey(const std::string& text);
