#include "tools/asset_generator/tiles/rock_tiles.h"

#include "tools/asset_generator/exact_math.h"
#include "tools/asset_generator/paint/tile_painting.h"

namespace {
// Soil: three shades from noise, dark crumbs, light grains and a few small pebbles.
Image PaintSoil(Rgba base, Rgba pebble, uint32_t seed) {
    Ramp ramp(base, 5, 0.55);
    Image tile(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            double n = TileFractal(x, y, kTile, 8, 2, seed) * 0.7 +
                       TileNoise(x, y, kTile, 2, seed + 5) * 0.3;
            int level = n < 0.4 ? 1 : (n < 0.58 ? 2 : 3);
            tile.Set(x, y, ramp[level]);
        }
    RandomSource random(seed);
    for (int i = 0; i < 18; ++i) {  // crumbs: a dark pixel with a lit one above it
        int x = random.Below(kTile), y = random.Below(kTile);
        tile.SetWrapped(x, y, ramp[0]);
        if (random.Chance(0.5)) tile.SetWrapped(x + 1, y, ramp[0]);
        tile.SetWrapped(x, y - 1, ramp[4]);
    }
    // One small pebble: more would line up into a visible grid when the tile repeats.
    Ramp stone(pebble, 5, 0.45);
    for (int i = 0; i < 1; ++i) {
        double cx = random.Unit() * kTile, cy = random.Unit() * kTile;
        double rx = 1.8 + random.Unit() * 1.2, ry = 1.2 + random.Unit() * 0.8;
        PaintEllipseWrapped(tile, cx, cy + 1, rx + 0.6, ry, [&](double, double) {
            return ramp[0];  // the pebble's shadow on the soil
        });
        PaintEllipseWrapped(tile, cx, cy, rx, ry, [&](double u, double v) {
            double light = -(u + v) * 0.7;
            return stone[light > 0.35 ? 4 : (light > -0.35 ? 2 : 1)];
        });
    }
    return tile;
}
}  // namespace

Image PaintEarth() {
    return PaintSoil(Opaque(142, 86, 46), Opaque(150, 130, 108), 11);
}

Image PaintBauxite() {
    Image tile = PaintSoil(Opaque(160, 62, 38), Opaque(196, 170, 150), 23);
    // Rust-red flecks and pale aluminium grains set it apart from plain earth.
    Ramp fleck(Opaque(124, 9, 1), 5, 0.5);
    RandomSource random(29);
    for (int i = 0; i < 9; ++i) {
        int x = random.Below(kTile), y = random.Below(kTile);
        tile.SetWrapped(x, y, fleck[2]);
        tile.SetWrapped(x + 1, y, fleck[1]);
        tile.SetWrapped(x, y + 1, fleck[1]);
    }
    SprinkleSpecks(tile, 12, Opaque(236, 214, 196), 31);
    return tile;
}

Image PaintStone() {
    return PaintCobbles({Opaque(112, 106, 140), 7, 0.9, 0.5, 0.35, 41});
}

Image PaintPlutonicRock() {
    // Large slabs of speckled granite.
    Image tile = PaintCobbles({Opaque(84, 78, 94), 3, 0.8, 0.4, 0.2, 53});
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            Rgba c = tile.Get(x, y);
            uint32_t h = HashPoint(x, y, 59) % 100;
            if (h < 12)
                tile.Set(x, y, Scaled(c, 0.6));
            else if (h < 19)
                tile.Set(x, y, Mix(c, Opaque(210, 200, 214), 0.55));
            else if (h < 23)
                tile.Set(x, y, Mix(c, Opaque(190, 120, 128), 0.6));
        }
    return tile;
}

Image PaintObsidian() {
    // Glassy facets: each cell one flat shade from its own tilt, bright edges where facets meet.
    RandomSource random(67);
    std::vector<Point> points = ScatterPoints(8, kTile, random);
    std::vector<double> tilt;
    for (size_t i = 0; i < points.size(); ++i) tilt.push_back(random.Unit());
    Ramp ramp(Opaque(44, 22, 70), 7, 0.75);
    Image tile(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            CellHit h = NearestCells(x + 0.5, y + 0.5, points, kTile);
            double edge = h.second - h.nearest;
            int level = 1 + static_cast<int>(tilt[h.cell] * 3.0);
            if (edge < 0.8)
                level = 0;
            else if (edge < 1.8 && tilt[h.cell] > 0.55)
                level = 5;
            tile.Set(x, y, ramp[level]);
        }
    // A few glints on the lightest facets.
    SprinkleSpecks(tile, 5, Opaque(200, 170, 240), 71);
    return tile;
}

Image PaintHardRock() {
    // Dense, dark-green rock in wavy strata.
    Ramp ramp(Opaque(52, 78, 50), 6, 0.7);
    Image tile(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            double wave = TileNoise(x, 0, kTile, 2, 83) * 6.0;
            double band = (y + wave) / 8.0;
            double f = band - FloorOf(band);
            double n = TileFractal(x, y, kTile, 8, 2, 89);
            int level = 2 + static_cast<int>(n * 2.2);
            if (f < 0.14)
                level = 0;
            else if (f < 0.26)
                level += 1;
            tile.Set(x, y, ramp[level]);
        }
    SprinkleSpecks(tile, 10, ramp[0], 97);
    return tile;
}

Image PaintMarble() {
    // Pale stone with winding grey-blue veins.
    Ramp ramp(Opaque(196, 202, 214), 6, 0.45);
    Rgba vein = Opaque(96, 106, 134);
    Rgba veinSoft = Opaque(146, 154, 176);
    Image tile(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            double n = TileFractal(x, y, kTile, 2, 3, 103);
            double v = n * 5.0;
            double f = v - FloorOf(v);
            double d = f < 0.5 ? f : 1 - f;
            double shade = TileFractal(x, y, kTile, 4, 2, 107);
            Rgba c = ramp[2 + static_cast<int>(shade * 3.0)];
            if (d < 0.05)
                c = vein;
            else if (d < 0.11)
                c = veinSoft;
            tile.Set(x, y, c);
        }
    return tile;
}

Image PaintBedrock() {
    // Heavy near-black blocks with faint cross-hatching: the wall nothing digs through.
    Image tile = PaintCobbles({Opaque(48, 46, 54), 4, 1.2, 0.3, 0.25, 113});
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            if ((x + y) % 6 == 0 && HashPoint(x, y, 127) % 3 == 0)
                tile.Set(x, y, Scaled(tile.Get(x, y), 0.7));
    return tile;
}
