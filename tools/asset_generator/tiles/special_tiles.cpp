/*
 * Paints two groups of tiles. The liquids compute each pixel from tiling noise, cutting it into
 * bands that select a ramp shade. The items start from a dimmed host rock, then add a halo where
 * they have one, the object itself, and sparkles last so that nothing covers them. Item shapes use
 * fixed pixel coordinates around (16, 16) and do not wrap, so they must stay inside the tile.
 */
#include "tools/asset_generator/tiles/special_tiles.h"

#include "tools/asset_generator/exact_math.h"
#include "tools/asset_generator/paint/tile_painting.h"
#include "tools/asset_generator/tiles/ore_tiles.h"

namespace {
// Ripple lines: bands eight pixels apart, bent by a wave that repeats twice per tile.
double RipplePhase(int x, int y, uint32_t seed) {
    // One full wave every 16 pixels, shifting a band by up to 0.18 of its height, about 1.4
    // pixels.
    double bend = SineTurns(x / 16.0 + TileNoise(x, y, kTile, 2, seed) * 0.5) * 0.18;
    // Measured in bands, so moving down 8 pixels adds exactly 1 and dropping the whole part leaves
    // the position within a band, from 0 up to 1.
    double phase = y / 8.0 + bend + TileNoise(x, y, kTile, 4, seed + 1) * 0.3;
    return phase - FloorOf(phase);
}

// Soft light halo around an item.
void PaintHalo(Image& tile, double cx, double cy, double radius, Rgba colour) {
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            // Squared distance relative to the radius avoids a square root. Alpha is 110 at the
            // centre and falls to 0 at the rim; halfway out d2 is 0.25 and alpha 82.
            double d2 = (dx * dx + dy * dy) / (radius * radius);
            if (d2 < 1.0) tile.Blend(x, y, WithAlpha(colour, static_cast<int>((1.0 - d2) * 110)));
        }
}

// A four-pointed sparkle.
void PaintSparkle(Image& tile, int x, int y, int arm, Rgba colour) {
    tile.Set(x, y, colour);
    for (int k = 1; k <= arm; ++k) {
        // Arms fade by 60 per pixel: 195, 135, 75. An arm longer than 4 would make the alpha
        // negative.
        Rgba c = WithAlpha(colour, 255 - k * 60);
        tile.Blend(x + k, y, c);
        tile.Blend(x - k, y, c);
        tile.Blend(x, y + k, c);
        tile.Blend(x, y - k, c);
    }
}

// Darkens the rock to 72% so that the item in front stands out.
Image DimmedHostRock() {
    Image tile = PaintHostRock();
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) tile.Set(x, y, Scaled(tile.Get(x, y), 0.72));
    return tile;
}
}  // namespace

Image PaintWater() {
    Ramp ramp(Opaque(30, 102, 214), 6, 0.6);
    Image tile(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            double f = RipplePhase(x, y, 151);
            double depth = TileFractal(x, y, kTile, 4, 2, 157);
            int level = 2 + static_cast<int>(depth * 1.8);
            // Within an 8-pixel band, the first 0.8 pixel is a bright crest, the next pixel a
            // softer one, and the last 1.2 pixels a dark trough just above the next crest. The
            // rest keeps the noise shade, 2 or 3.
            if (f < 0.1)
                level = 5;
            else if (f < 0.22)
                level = 4;
            else if (f > 0.85)
                level = 1;
            tile.Set(x, y, ramp[level]);
        }
    SprinkleSpecks(tile, 4, Opaque(230, 246, 255), 163);
    return tile;
}

Image PaintAcid() {
    Ramp ramp(Opaque(44, 170, 70), 6, 0.6);
    Image tile(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            double n = TileFractal(x, y, kTile, 4, 3, 173);
            // The fraction restarts at each sixth of the noise range, so low values trace dark
            // contour lines: n = 0.51 gives 3.06, hence 0.06 and shade 1.
            double swirl = n * 6.0 - FloorOf(n * 6.0);
            int level = 2 + static_cast<int>(n * 1.6);
            if (swirl < 0.12) level = 1;
            tile.Set(x, y, ramp[level]);
        }
    RandomSource random(179);
    for (int i = 0; i < 6; ++i) {  // bubbles: a light ring with a glint
        double cx = random.Unit() * kTile, cy = random.Unit() * kTile;
        double r = 1.2 + random.Unit() * 1.8;
        PaintEllipseWrapped(tile, cx, cy, r + 0.7, r + 0.7, [&](double u, double v) {
            // Beyond 0.45, about two thirds of the radius, the bubble turns into its light ring.
            double d = u * u + v * v;
            return d > 0.45 ? ramp[5] : ramp[3];
        });
        tile.SetWrapped(static_cast<int>(cx - r * 0.4), static_cast<int>(cy - r * 0.4),
                        Opaque(236, 255, 220));
    }
    return tile;
}

Image PaintLava() {
    Rgba crust = Opaque(104, 22, 12);
    Ramp ramp(Opaque(214, 58, 16), 6, 0.7);
    Image tile(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            double n = TileFractal(x, y, kTile, 4, 3, 191);
            double ridge = n * 5.0 - FloorOf(n * 5.0);
            // Distance to the nearest contour, equal on both sides: n = 0.39 and n = 0.41 both
            // give 0.05 and glow brightest.
            double d = ridge < 0.5 ? ridge : 1 - ridge;
            Rgba c = ramp[2];
            // Crust is tested first, so it hides the glowing cracks in the low parts of the noise.
            if (n < 0.3)
                c = crust;
            else if (d < 0.07)
                c = Opaque(255, 226, 120);
            else if (d < 0.16)
                c = ramp[4];
            else if (n > 0.55)
                c = ramp[3];
            tile.Set(x, y, c);
        }
    return tile;
}

Image PaintReviveItem() {
    Image tile = DimmedHostRock();
    const Rgba green = Opaque(40, 220, 60);
    PaintHalo(tile, 16, 16, 14, green);
    Ramp ramp(green, 5, 0.6);
    // A plus sign with bevelled edges.
    auto inCross = [](int x, int y) {
        return (x >= 13 && x <= 18 && y >= 7 && y <= 24) ||
               (x >= 7 && x <= 24 && y >= 13 && y <= 18);
    };
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            if (inCross(x, y)) {
                // The order of tests settles the corners: a pixel on both a lit and a shaded edge
                // counts as lit. The last test finds the second row in from a top or left edge,
                // such as (15, 8), and gives it the softer shade 3.
                int level = 2;
                if (!inCross(x, y - 1) || !inCross(x - 1, y))
                    level = 4;
                else if (!inCross(x, y + 1) || !inCross(x + 1, y))
                    level = 1;
                else if (!inCross(x - 2, y) || !inCross(x, y - 2))
                    level = 3;
                tile.Set(x, y, ramp[level]);
            } else if (inCross(x - 1, y) || inCross(x + 1, y) || inCross(x, y - 1) ||
                       inCross(x, y + 1)) {
                // Only direct neighbours count, so the outline leaves the outer corners open.
                tile.Set(x, y, Opaque(12, 60, 24));
            }
        }
    PaintSparkle(tile, 22, 8, 2, Opaque(230, 255, 230));
    PaintSparkle(tile, 8, 23, 1, Opaque(230, 255, 230));
    return tile;
}

Image PaintGunpowder() {
    Image tile = DimmedHostRock();
    // A small powder keg: grey staves, dark hoops, a fuse on top.
    Ramp wood(Opaque(176, 172, 164), 5, 0.55);
    const Rgba hoop = Opaque(58, 56, 66), outline = Opaque(30, 28, 36);
    for (int y = 9; y <= 27; ++y) {
        // A parabola that peaks at row 18. There half is 5 + 3 = 8; at rows 9 and 27 bulge is 0.19
        // and half is 6, so the keg is 12 pixels wide at its ends and 16 in the middle.
        double bulge = 1.0 - ((y - 18) / 10.0) * ((y - 18) / 10.0);
        int half = 5 + static_cast<int>(bulge * 3.0 + 0.5);
        for (int x = 16 - half - 1; x <= 15 + half + 1; ++x) {
            bool edge = x == 16 - half - 1 || x == 15 + half + 1 || y == 9 || y == 27;
            if (edge) {
                tile.Set(x, y, outline);
                continue;
            }
            // Column within the staves, from 0 to 2 * half - 1: the first two are lit, the last
            // two shaded.
            int rel = x - (16 - half);
            int level = rel < 2 ? 3 : (rel > 2 * half - 3 ? 1 : 2);
            // The lowest level before this is 1, so a seam never drops below the ramp.
            if ((x - 16) % 4 == 0) level -= 1;  // seams between staves
            Rgba c = wood[level];
            if (y == 12 || y == 13 || y == 23 || y == 24) c = rel < 2 ? Scaled(hoop, 1.5) : hoop;
            tile.Set(x, y, c);
        }
    }
    // Top of the keg and the fuse.
    for (int x = 11; x <= 20; ++x) tile.Set(x, 10, wood[4]);
    WalkLine(16, 9, 19, 4, [&](int x, int y) { tile.Set(x, y, outline); });
    // One pixel past the fuse's end at (19, 4), as its spark.
    PaintSparkle(tile, 20, 3, 2, Opaque(255, 220, 120));
    return tile;
}

Image PaintDiamond() {
    Image tile = DimmedHostRock();
    const Rgba cyan = Opaque(108, 210, 250);
    PaintHalo(tile, 16, 16, 13, cyan);
    Ramp gem(cyan, 5, 0.6);
    const Rgba outline = Opaque(16, 54, 86);
    // A brilliant cut seen from the side: a flat crown on top of a pointed pavilion.
    auto inside = [](int x, int y) {
        if (y < 9 || y > 25) return false;
        if (y <= 13) return x >= 7 + (13 - y) && x <= 24 - (13 - y);  // crown
        // Multiplying before the integer division keeps the slope even. Row 24 gives half = 1, a
        // tip two pixels wide; row 25 gives 0, which matches no pixel and is left for the outline.
        int half = 9 - (y - 13) * 9 / 12;                             // pavilion
        return x >= 16 - half && x <= 15 + half;
    };
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            if (inside(x, y)) {
                int level;
                // Vertical strips of differing shades stand for the facets; the crown and the
                // pavilion split at different columns, so their edges do not line up.
                if (y <= 13)
                    level = (y == 9) ? 4 : ((x < 12) ? 3 : (x > 19 ? 2 : 4));
                else
                    level = (x < 13) ? 3 : (x < 16 ? 2 : (x < 19 ? 1 : 2));
                if (y == 14) level = 4;  // the girdle catches the light
                tile.Set(x, y, gem[level]);
            } else if (inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) ||
                       inside(x, y + 1)) {
                tile.Set(x, y, outline);
            }
        }
    PaintSparkle(tile, 11, 10, 3, Opaque(255, 255, 255));
    PaintSparkle(tile, 24, 20, 1, Opaque(255, 255, 255));
    return tile;
}
