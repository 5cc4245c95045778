#pragma once

struct SDL_Renderer;

// Tells the input method where the text cursor is (back buffer pixels), so its candidate list
// opens next to it. Does nothing without a window.
void KitSetTextInputSpot(int x, int y, int height);
// The window's renderer, which maps back buffer pixels to the window; null when it closes.
void KitSetTextInputRenderer(SDL_Renderer* renderer);
