#pragma once
#include "tools/asset_generator/paint/image.h"
// Pictures drawn over the map and in the heads-up display.

// Ten 32 x 32 crack stages side by side, from a hairline to a shattered block.
Image PaintCracks();
// Ten 32 x 32 frames of a glint sweeping diagonally over a cell.
Image PaintShine();
// A soft white grain (tinted at draw time).
Image PaintDust();
// Five 16 x 16 pieces: left cap, fill, background, frame, right cap. Light greys, tinted when
// drawn.
Image PaintGauge();
// A 32 x 32 white aiming frame (tinted with the player's colour).
Image PaintCursor();
// A 16 x 16 bomb icon.
Image PaintBombIcon();
// The 32 x 32 window icon.
Image PaintWindowIcon();
