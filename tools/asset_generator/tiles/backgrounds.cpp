#include <algorithm>

#include "common/asset_names.h"
#include "tools/asset_generator/art.h"
#include "tools/asset_generator/exact_math.h"
#include "tools/asset_generator/paint/texture.h"
#include "tools/asset_generator/paint/tile_painting.h"
#include "tools/asset_generator/tiles/rock_tiles.h"

namespace {
const Rgba kTreeOutline = Opaque(22, 48, 36);

Image PaintCaveWall() {
    // Large, dim stones: it sits behind everything and must never compete with the blocks.
    CobbleStyle style{Opaque(50, 44, 56), 12, 1.6, 0.35, 0.3, 503};
    style.size = kBgCaveWall.width;
    style.rampSpread = 0.35;
    return PaintCobbles(style);
}

// Ridge height in pixels at column x: noise that repeats across the strip's width.
double Ridge(int x, int width, int bumps, uint32_t seed) {
    return TileFractal(x, 0, width, bumps, 3, seed);
}

// A leafy tree: a trunk under a crown of overlapping clumps. The crown is lit as one mass from
// the top left, each clump darkening toward its lower edge, and the whole tree is outlined.
void PaintTree(Image& strip, int baseX, int groundY, int height, uint32_t seed) {
    RandomSource random(seed);
    Ramp leaves(Opaque(58, 142, 64), 5, 0.6);
    Ramp bark(Opaque(104, 70, 46), 3, 0.5);
    const double crownR = height * 0.32;
    const int margin = static_cast<int>(crownR * 1.5) + 4;
    Image tree(2 * margin, height + margin);
    const int ox = margin;                          // the trunk's column inside the tree picture
    const int top = groundY - height - margin / 2;  // strip row of the picture's first row
    const double crownX = ox, crownY = groundY - height + crownR - top;
    for (int y = static_cast<int>(crownY); y < groundY - top; ++y)
        for (int dx = -2; dx <= 2; ++dx) tree.Set(ox + dx, y, bark[dx < 0 ? 2 : (dx > 1 ? 0 : 1)]);
    struct Clump {
        double x, y, r;
    };
    std::vector<Clump> clumps;
    for (int i = 0; i < 8; ++i)
        clumps.push_back({crownX + random.Signed() * crownR * 0.75,
                          crownY + random.Signed() * crownR * 0.45,
                          crownR * (0.42 + random.Unit() * 0.25)});
    // Lower clumps first, so the upper ones overlap them.
    std::sort(clumps.begin(), clumps.end(),
              [](const Clump& a, const Clump& b) { return a.y > b.y; });
    for (const Clump& c : clumps)
        for (int y = static_cast<int>(c.y - c.r) - 1; y <= static_cast<int>(c.y + c.r) + 1; ++y)
            for (int x = static_cast<int>(c.x - c.r) - 1; x <= static_cast<int>(c.x + c.r) + 1;
                 ++x) {
                double u = (x + 0.5 - c.x) / c.r, v = (y + 0.5 - c.y) / c.r;
                if (u * u + v * v > 1.0) continue;
                double gu = (x + 0.5 - crownX) / crownR, gv = (y + 0.5 - crownY) / crownR;
                double light = -(gu * 0.5 + gv * 0.7) * 0.8 - v * 0.6 +
                               (HashUnit(x / 2, y / 2, seed) - 0.5) * 0.35;
                int level = light > 0.55 ? 4 : (light > 0.1 ? 3 : (light > -0.45 ? 2 : 1));
                if (u * u + v * v > 0.8 && v > 0.2) level = 1;  // each clump's shaded lower rim
                tree.Set(x, y, leaves[level]);
            }
    tree.Outline(kTreeOutline);
    for (int y = 0; y < tree.Height(); ++y)
        for (int x = 0; x < tree.Width(); ++x) {
            int sy = top + y;
            if (sy >= 0 && sy < strip.Height())
                strip.BlendWrapped(baseX - ox + x, sy, tree.Get(x, y));
        }
}

void PaintBush(Image& strip, int cx, int groundY, int width, uint32_t seed) {
    RandomSource random(seed);
    Ramp leaves(Opaque(66, 156, 70), 5, 0.6);
    for (int i = 0; i < 4; ++i) {
        double r = width * (0.25 + random.Unit() * 0.15);
        double x = cx + random.Signed() * width * 0.35;
        PaintEllipseWrapped(strip, x, groundY - r * 0.7, r + 1, r * 0.8 + 1,
                            [&](double, double) { return kTreeOutline; });
    }
    RandomSource again(seed);
    for (int i = 0; i < 4; ++i) {
        double r = width * (0.25 + again.Unit() * 0.15);
        double x = cx + again.Signed() * width * 0.35;
        PaintEllipseWrapped(strip, x, groundY - r * 0.7, r, r * 0.8, [&](double u, double v) {
            double light = -(u * 0.6 + v * 0.8);
            return leaves[light > 0.45 ? 4 : (light > 0.0 ? 3 : 2)];
        });
    }
}

Image PaintSurface() {
    const int width = kBgSurface.width, height = kBgSurface.height;
    const int grassY = height - 72;  // meets the top row of blocks at the start of a run
    Image strip(width, height);
    // Far hills, pale with distance; nearer hills, greener.
    const Rgba far = Opaque(104, 178, 214), farShade = Opaque(92, 164, 204);
    const Rgba near = Opaque(70, 150, 104), nearShade = Opaque(60, 134, 96);
    for (int x = 0; x < width; ++x) {
        int farTop = grassY - 60 - static_cast<int>(Ridge(x, width, 3, 601) * 60);
        int nearTop = grassY - 22 - static_cast<int>(Ridge(x, width, 5, 607) * 40);
        for (int y = farTop; y < grassY; ++y)
            strip.Set(x, y,
                      y < farTop + 2 ? Opaque(150, 206, 232) : (y > farTop + 24 ? farShade : far));
        for (int y = nearTop; y < grassY; ++y)
            strip.Set(
                x, y,
                y < nearTop + 2 ? Opaque(108, 182, 120) : (y > nearTop + 14 ? nearShade : near));
    }
    // A few soft clouds high up.
    const Rgba cloud = Opaque(244, 250, 255), cloudShade = Opaque(206, 228, 246);
    const int clouds[][3] = {{60, 28, 30}, {250, 50, 22}, {410, 20, 26}};
    for (const auto& c : clouds)
        for (int k = 0; k < 4; ++k) {
            double cx = c[0] + (k - 1.5) * c[2] * 0.6, cy = c[1] - (k == 1 || k == 2) * 6;
            double r = c[2] * (k == 1 || k == 2 ? 0.55 : 0.4);
            PaintEllipseWrapped(strip, cx, cy, r, r * 0.7,
                                [&](double, double v) { return v > 0.35 ? cloudShade : cloud; });
        }
    // Trees and bushes along the grass.
    const int trees[][2] = {{40, 120}, {118, 92}, {205, 136}, {300, 100}, {356, 124}, {452, 108}};
    for (int i = 0; i < 6; ++i) PaintTree(strip, trees[i][0], grassY + 2, trees[i][1], 617 + i);
    const int bushes[][2] = {{80, 26}, {160, 34}, {250, 22}, {330, 30}, {410, 28}, {492, 24}};
    for (int i = 0; i < 6; ++i) PaintBush(strip, bushes[i][0], grassY + 2, bushes[i][1], 631 + i);
    // The ground: the earth tile below a strip of grass with blades poking up.
    Image earth = PaintEarth();
    const Rgba grassDark = Opaque(46, 120, 48), grass = Opaque(86, 178, 62),
               grassLight = Opaque(150, 214, 92);
    for (int y = grassY; y < height; ++y)
        for (int x = 0; x < width; ++x) strip.Set(x, y, earth.GetWrapped(x, y - grassY));
    for (int x = 0; x < width; ++x) {
        int depth = 4 + static_cast<int>(HashPoint(x, 0, 641) % 3);
        for (int y = grassY; y < grassY + depth; ++y)
            strip.Set(x, y, y == grassY ? grassLight : grass);
        strip.Set(x, grassY + depth, grassDark);
        uint32_t h = HashPoint(x, 1, 643) % 10;
        if (h < 4) strip.Set(x, grassY - 1, grass);
        if (h < 2) strip.Set(x, grassY - 2, grassLight);
    }
    return strip;
}
}  // namespace

std::vector<NamedImage> PaintBackgrounds() {
    return {{kBgCaveWall.stem, PaintCaveWall()}, {kBgSurface.stem, PaintSurface()}};
}
