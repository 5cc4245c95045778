/*
 * Turns a text cursor position into window coordinates for SDL's input method, using a renderer
 * that is borrowed, not owned.
 */
#include "kit/system/text_input_spot.h"

#include <SDL.h>

namespace {
SDL_Renderer* spotRenderer = nullptr;
}  // namespace

void KitSetTextInputRenderer(SDL_Renderer* renderer) {
    spotRenderer = renderer;
}

void KitSetTextInputSpot(int x, int y, int height) {
    if (!spotRenderer) return;
    int wx, wy, wx2, wy2;
    SDL_RenderLogicalToWindow(spotRenderer, static_cast<float>(x), static_cast<float>(y), &wx, &wy);
    // The bottom end is mapped too, so the height follows the picture's scaling.
    SDL_RenderLogicalToWindow(spotRenderer, static_cast<float>(x), static_cast<float>(y + height),
                              &wx2, &wy2);
    SDL_Rect spot{wx, wy, 1, wy2 - wy};
    SDL_SetTextInputRect(&spot);
}
