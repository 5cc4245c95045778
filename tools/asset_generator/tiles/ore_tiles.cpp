/*
 * Paints an ore tile in two layers: a host rock from a fixed seed, then a deposit drawn over it.
 * PaintDeposit picks the shapes by deposit kind and builds them from a few helpers for crystals,
 * lumps, wandering veins and glow. They share a five-shade ramp, where index 0 serves as outline
 * or shadow and 4 as highlight. One random stream seeded from the look drives the placement, so an
 * extra draw shifts every shape after it. Drawing wraps at the tile's edges, which lets shapes
 * cross a border and still repeat.
 */
#include "tools/asset_generator/tiles/ore_tiles.h"

#include "tools/asset_generator/exact_math.h"
#include "tools/asset_generator/paint/tile_painting.h"

namespace {
// A crystal: a bar of half length halfLength and half width halfWidth at angle (turns),
// tapering to points at both ends; lit on one side, shaded on the other, outlined dark.
void PaintCrystal(Image& tile, const Ramp& ore, double cx, double cy, double angleTurns,
                  double halfLength, double halfWidth) {
    // Unit vector along the bar; a quarter turn added to the sine gives the cosine. Angle 0 lies
    // along x and 0.25 stands upright.
    double ax = SineTurns(angleTurns + 0.25), ay = SineTurns(angleTurns);
    // The extra 2 leaves room for the 0.9 pixel outline and for the fraction lost in the cast.
    int reach = static_cast<int>(halfLength + 2);
    // Tests a point in the crystal's own axes. The allowed half width is full in the middle and
    // shrinks to zero over the last 40% of the length: with halfLength 4 and halfWidth 2, a point
    // 3 along gets 1 / 1.61 = 0.62 of the width, about 1.24. A positive grow enlarges the shape
    // for the outline.
    auto inside = [&](double along, double across, double grow) {
        double taper =
            Clamp((halfLength + grow - (along < 0 ? -along : along)) / (halfLength * 0.4 + 0.01),
                  0.0, 1.0);
        return (across < 0 ? -across : across) <= (halfWidth + grow) * taper;
    };
    // The first pass lays down the enlarged dark shape and the second covers its inside, so only a
    // rim of ore[0] remains.
    for (int pass = 0; pass < 2; ++pass)
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                // Offset from the exact centre to the pixel's middle: with cx = 10.3 and dx = 0 it
                // is 10.5 - 10.3 = 0.2.
                double px = static_cast<int>(cx) + dx + 0.5 - cx;
                double py = static_cast<int>(cy) + dy + 0.5 - cy;
                double along = px * ax + py * ay, across = -px * ay + py * ax;
                int x = static_cast<int>(cx) + dx, y = static_cast<int>(cy) + dy;
                if (pass == 0) {
                    if (inside(along, across, 0.9)) tile.SetWrapped(x, y, ore[0]);
                } else if (inside(along, across, 0.0)) {
                    // Runs from about -1 to 1 across the bar. The lit side is negative and turns
                    // with the crystal; at angle 0 it is the upper one.
                    double side = across / (halfWidth + 0.01);
                    int level = side < -0.35 ? 3 : (side < 0.25 ? 2 : 1);
                    // A brighter facet on one half of the lit side, ending at 60% of the length so
                    // that it stays clear of the tip.
                    if (side < -0.35 && along < 0 && along > -halfLength * 0.6) level = 4;
                    tile.SetWrapped(x, y, ore[level]);
                }
            }
}

// A rounded lump lit from the top left, with a dark rim and one bright point.
void PaintLump(Image& tile, const Ramp& ore, double cx, double cy, double rx, double ry) {
    PaintEllipseWrapped(tile, cx, cy, rx + 0.8, ry + 0.8, [&](double, double) { return ore[0]; });
    PaintEllipseWrapped(tile, cx, cy, rx, ry, [&](double u, double v) {
        // Light grows toward the top left: u = v = -0.5 gives 0.7 and shade 3, while u = v = 0.5
        // gives -0.7 and shade 1.
        double light = -(u * 0.7 + v * 0.7);
        return ore[light > 0.45 ? 3 : (light > -0.4 ? 2 : 1)];
    });
    tile.SetWrapped(static_cast<int>(cx - rx * 0.4), static_cast<int>(cy - ry * 0.4), ore[4]);
}

// A wandering path: returns the points of a random walk with momentum.
std::vector<Point> WanderPath(RandomSource& random, int steps) {
    // Holds exactly one point per step, which callers rely on when they index into it. Points may
    // leave the tile, so they must be drawn with the wrapping setters.
    std::vector<Point> path;
    double x = random.Unit() * kTile, y = random.Unit() * kTile;
    double heading = random.Unit();
    for (int i = 0; i < steps; ++i) {
        path.push_back({x, y});
        // The heading is nudged, not drawn afresh, which keeps the path smooth. Each step is one
        // pixel long.
        heading += random.Signed() * 0.08;
        x += SineTurns(heading + 0.25);
        y += SineTurns(heading);
    }
    return path;
}

// Shadows for the whole path go down before any metal, otherwise the shadow of a later point could
// cover the body of an earlier one. A thick vein gains a second, lighter column on its right.
void PaintVein(Image& tile, const Ramp& ore, const std::vector<Point>& path, bool thick) {
    for (const Point& p : path) {  // shadow side first
        tile.SetWrapped(static_cast<int>(p.x), static_cast<int>(p.y) + 1, ore[0]);
        if (thick) tile.SetWrapped(static_cast<int>(p.x) + 1, static_cast<int>(p.y) + 1, ore[0]);
    }
    for (const Point& p : path) {
        tile.SetWrapped(static_cast<int>(p.x), static_cast<int>(p.y), ore[2]);
        if (thick) tile.SetWrapped(static_cast<int>(p.x) + 1, static_cast<int>(p.y), ore[3]);
    }
}

// Stamps a faint 21-pixel disc at each point, a 5 by 5 square without its corners. Neighbouring
// discs overlap and their blends add up, so the glow is strongest near the path.
void PaintGlow(Image& tile, Rgba colour, const std::vector<Point>& path) {
    for (const Point& p : path)
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (dx * dx + dy * dy <= 5)
                    tile.BlendWrapped(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy,
                                      WithAlpha(colour, 34));
}

void PaintDeposit(Image& tile, const OreLook& look) {
    Ramp ore(look.colour, 5, 0.7);
    RandomSource random(look.seed);
    switch (look.deposit) {
        case Deposit::Veins:
            for (int i = 0; i < 2; ++i) {
                // Must keep more than 16 steps, because a nugget sits at path[16].
                std::vector<Point> path = WanderPath(random, 22);
                PaintVein(tile, ore, path, true);
                PaintLump(tile, ore, path[5].x, path[5].y, 2.6, 2.0);
                PaintLump(tile, ore, path[16].x, path[16].y, 2.0, 1.8);
            }
            // Green patina where the metal met the air.
            SprinkleSpecks(tile, 6, Opaque(96, 176, 140), look.seed + 1);
            break;
        case Deposit::Cubes:
            for (int i = 0; i < 7; ++i) {
                int x = random.Below(kTile), y = random.Below(kTile), s = 4 + random.Below(2);
                // Dark square one pixel larger on each side; it separates cubes that overlap.
                for (int dy = -1; dy <= s; ++dy)
                    for (int dx = -1; dx <= s; ++dx) tile.SetWrapped(x + dx, y + dy, ore[0]);
                // The top row is tested first, so it keeps both upper corners; the left column
                // then takes the lower left one.
                for (int dy = 0; dy < s; ++dy)
                    for (int dx = 0; dx < s; ++dx)
                        tile.SetWrapped(
                            x + dx, y + dy,
                            ore[dy == 0 ? 4
                                        : (dx == 0 ? 3 : (dx == s - 1 || dy == s - 1 ? 1 : 2))]);
            }
            break;
        case Deposit::Nodules:
            for (int i = 0; i < 5; ++i)
                PaintLump(tile, ore, random.Unit() * kTile, random.Unit() * kTile,
                          2.0 + random.Unit() * 1.5, 1.6 + random.Unit() * 1.2);
            for (int i = 0; i < 8; ++i)
                tile.SetWrapped(random.Below(kTile), random.Below(kTile), ore[1]);
            break;
        case Deposit::Wires:
            for (int i = 0; i < 3; ++i) {
                std::vector<Point> path = WanderPath(random, 16);
                // Each point stamps body and shadow together, so later points overwrite earlier
                // ones, unlike in PaintVein. Every third point is brightest, which makes the wire
                // glitter.
                for (size_t k = 0; k < path.size(); ++k) {
                    int x = static_cast<int>(path[k].x), y = static_cast<int>(path[k].y);
                    tile.SetWrapped(x, y + 1, ore[0]);
                    tile.SetWrapped(x + 1, y + 1, ore[1]);
                    tile.SetWrapped(x, y, ore[k % 3 == 0 ? 4 : 3]);
                    tile.SetWrapped(x + 1, y, ore[2]);
                }
                PaintLump(tile, ore, path[4].x, path[4].y, 1.8, 1.6);
            }
            break;
        case Deposit::Nuggets:
            for (int i = 0; i < 4; ++i)
                PaintLump(tile, ore, random.Unit() * kTile, random.Unit() * kTile,
                          2.4 + random.Unit() * 1.2, 2.0 + random.Unit() * 1.0);
            SprinkleSpecks(tile, 8, ore[3], look.seed + 2);
            break;
        case Deposit::Flakes:
            for (int i = 0; i < 5; ++i) {
                double cx = random.Unit() * kTile, cy = random.Unit() * kTile;
                // The shadow is slightly larger and 0.8 lower, so it shows mostly beneath the
                // plate.
                PaintEllipseWrapped(tile, cx, cy + 0.8, 4.6, 2.2,
                                    [&](double, double) { return ore[0]; });
                PaintEllipseWrapped(tile, cx, cy, 4.2, 1.8, [&](double u, double v) {
                    return ore[v < -0.2 ? 4 : (u < 0.3 ? 3 : 2)];
                });
            }
            break;
        case Deposit::Prisms:
            for (int i = 0; i < 4; ++i)
                PaintCrystal(tile, ore, random.Unit() * kTile, random.Unit() * kTile,
                             0.15 + random.Unit() * 0.2, 4.0, 2.0);
            break;
        case Deposit::GlowVeins:
            for (int i = 0; i < 2; ++i) {
                std::vector<Point> path = WanderPath(random, 20);
                // The glow has to come first, or it would tint the vein.
                PaintGlow(tile, look.colour, path);
                PaintVein(tile, ore, path, true);
            }
            SprinkleSpecks(tile, 6, ore[4], look.seed + 3);
            break;
        case Deposit::Needles:
            for (int group = 0; group < 3; ++group) {
                double cx = random.Unit() * kTile, cy = random.Unit() * kTile;
                double direction = 0.15 + random.Unit() * 0.2;
                // Three needles set 3 pixels apart and 0.06 turns apart. A direction of 0.25 gives
                // 0.19, 0.25 and 0.31, a fan that opens upward.
                for (int n = -1; n <= 1; ++n)
                    PaintCrystal(tile, ore, cx + n * 3.0, cy, direction + n * 0.06, 5.5, 0.8);
            }
            break;
        case Deposit::Crystals:
            for (int i = 0; i < 3; ++i)
                PaintCrystal(tile, ore, random.Unit() * kTile, random.Unit() * kTile,
                             0.2 + random.Unit() * 0.1, 7.0, 3.0);
            SprinkleSpecks(tile, 5, ore[4], look.seed + 4);
            break;
        case Deposit::Shards:
            for (int i = 0; i < 4; ++i)
                PaintCrystal(tile, ore, random.Unit() * kTile, random.Unit() * kTile, random.Unit(),
                             5.5, 3.0);
            break;
    }
}
}  // namespace

// Also the backdrop for the item tiles, so a change here shows there as well as under the ores.
Image PaintHostRock() {
    return PaintCobbles({Opaque(76, 72, 88), 6, 0.9, 0.3, 0.25, 131});
}

Image PaintOre(const OreLook& look) {
    Image tile = PaintHostRock();
    PaintDeposit(tile, look);
    return tile;
}
