#pragma once
// The hints page (ヒント) of the pause menu: every newcomer hint shown so far in this save folder,
// for the player who missed one while it was up. It only shows; any choose or back key leaves it.

// Once per frame while shown; true when the player leaves the page.
bool UpdateHintsPage();
void DrawHintsPage();
