#pragma once
// The window's services for the rest of the media layer.

// Tells the input method where the text cursor is (back buffer pixels), so its candidate list
// opens next to it. Does nothing without a window.
void KitSetTextInputSpot(int x, int y, int height);
