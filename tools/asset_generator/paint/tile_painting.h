#pragma once
#include <cstdint>

#include "tools/asset_generator/paint/image.h"
#include "tools/asset_generator/paint/texture.h"
// Shared pieces of the block tiles: the tile size, the sheet layout and the rock faces that
// several materials are built on.

inline constexpr int kTile = 32;

// The 32 x 160 sheet the renderer cuts into twenty pieces; the tile fills every 32 x 32 square
// so that any piece shows the material.
Image ChipSheetOf(const Image& tile);

// Rounded stones separated by dark seams, lit from the top left: the common rock face.
struct CobbleStyle {
    Rgba base;
    int stones;          // cells per tile
    double seamWidth;    // pixels of dark seam between stones
    double shadeSpread;  // how much the stones differ in shade (0..1)
    double grain;        // strength of the fine grain inside each stone (0..1)
    uint32_t seed;
    int size = kTile;         // the square picture's side; the pattern repeats at its edges
    double rampSpread = 0.8;  // contrast between the darkest and lightest shade
};
Image PaintCobbles(const CobbleStyle& style);

// Scatters count single-pixel specks of colour c at hashed positions.
void SprinkleSpecks(Image& tile, int count, Rgba c, uint32_t seed);
