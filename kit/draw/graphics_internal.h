#pragma once
#include "kit/draw/software_raster.h"
// What the rest of the media layer needs from the image side: the back buffer it presents and
// saves, and drawing a ready pixel buffer (a rasterised text) under the current draw state.

// Creates the back buffer (the size SetGraphMode chose) and forgets every image.
void KitGraphicsStart(int width, int height);
void KitGraphicsEnd();
PixelBuffer& KitBackBuffer();
// True while drawing goes to the back buffer (not to an image made with MakeScreen).
bool KitDrawingToBackBuffer();

// Draws image scaled by (scaleX, scaleY) with its top-left corner at (x, y) on the current draw
// target, under the current blend, filter and brightness, with its colour multiplied by rgb.
void KitDrawBuffer(const PixelBuffer& image, double x, double y, double scaleX, double scaleY,
                   unsigned int rgb);
