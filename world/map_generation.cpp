#include <algorithm>
#include <climits>

#include "kit/core/random.h"
#include "world/map.h"

namespace {

// How far below the deepest point the camera is pushed.
constexpr double kCameraLead = 448;

// Generation keeps this many base rows, and this many feature rows, ahead of the deepest row.
constexpr int kBaseChunkRows = 100;
constexpr int kBaseAhead = 200;
constexpr int kFeatureChunkRows = 100;
constexpr int kFeatureAhead = 100;
constexpr int kInitialBaseRows = 600;
constexpr int kInitialFeatureRows = 500;

// A chance of 1 in n + 1 (roll(n) == 0), where n may grow with the row:
// n = base + (y + rowOffset) / rowDivisor, or just base when rowDivisor is 0.
struct Chance {
    int base;
    int rowOffset = 0;
    int rowDivisor = 0;

    int For(int y) const { return rowDivisor == 0 ? base : base + (y + rowOffset) / rowDivisor; }
};

bool Roll(const Chance& chance, int y) {
    return GetRand(chance.For(y)) == 0;
}

enum class Shape {
    Disc,         // |dx|, |dy| <= radius and dx*dx + dy*dy <= limit
    Plus,         // the cell and its four neighbours
    Square2,      // the cell, its right, lower and lower-right neighbours
    Square3,      // the 3 x 3 square around the cell
    Single,       // the cell itself
    PlusCorners,  // the plus, and each corner of the 3 x 3 square by chance (1 in 4)
};

struct FeatureRule {
    int firstRow;
    int lastRow;
    Chance chance;
    Shape shape;
    int radius;
    int limit;
    BlockId block;
    bool onlyIntoLava = false;          // writes only cells that hold lava
    bool onlyIfPreviousMissed = false;  // tried only when the rule before it did not fire
};

constexpr int kDeepest = INT_MAX;

// The table names its shapes directly.
using enum Shape;

// Every rule is tried at every cell, in this order; later writes overwrite earlier ones.
const FeatureRule kFeatureRules[] = {
    // Caves.
    {100, 799, {219}, Disc, 4, 18, Air},
    {800, 1199, {69}, Disc, 4, 22, Air},
    {1200, 1589, {119}, Disc, 4, 20, Air},
    // Obsidian crusts in the lava sea.
    {1600, 1799, {84}, Disc, 6, 40, Obsidian, true},
    {1800, 2999, {69}, Disc, 4, 20, Obsidian, true},
    // Pockets of earth, rarer with depth; the small one is tried whenever the large one missed.
    {40, 399, {79, 0, 2}, Disc, 4, 20, Earth},
    {32, kDeepest, {79, 0, 2}, Disc, 3, 9, Earth, false, true},
    // Hard rocks.
    {40, 99, {119}, Square2, 0, 0, HardRock},
    {100, 499, {89}, Plus, 0, 0, HardRock},
    {150, 299, {149}, Square2, 0, 0, PlutonicRock},
    {300, 799, {89}, Square3, 0, 0, PlutonicRock},
    {600, 999, {159}, Plus, 0, 0, Obsidian},
    {1000, 1999, {99}, Disc, 2, 4, Obsidian},
    // Liquids.
    {150, 399, {159}, Disc, 2, 6, Water},
    {400, 799, {169}, Disc, 2, 6, Acid},
    {800, 1199, {179}, Disc, 2, 6, Water},
    {1200, 1399, {189}, Disc, 2, 4, Lava},
    {1400, 1599, {189}, Disc, 3, 12, Lava},
    // Ores.
    {0, kDeepest, {39, 0, 1}, Disc, 3, 9, Bauxite},
    {5, 199, {89}, Disc, 2, 4, Copper},
    {200, 299, {159}, Square3, 0, 0, Copper},
    {1600, 2999, {349, -2000, 5}, Disc, 2, 4, Copper},
    {25, 399, {99}, Plus, 0, 0, Lead},
    {40, 199, {149}, Square2, 0, 0, Iron},
    {200, 999, {109}, Square2, 0, 0, Iron},
    {1600, 2999, {119}, Plus, 0, 0, Iron},
    {50, 199, {169}, Single, 0, 0, Gold},
    {200, 299, {149}, Square2, 0, 0, Silver},
    {300, 599, {129}, Square2, 0, 0, Silver},
    {150, 399, {199}, Single, 0, 0, Gold},
    {400, 599, {179}, Square2, 0, 0, Gold},
    {600, 1099, {129}, Square2, 0, 0, Gold},
    {200, 499, {219}, Single, 0, 0, Platinum},
    {500, 799, {179}, Square2, 0, 0, Platinum},
    {800, 949, {129}, Square2, 0, 0, Platinum},
    {500, 699, {189}, Single, 0, 0, Cobalt},
    {700, 999, {179}, Square2, 0, 0, Cobalt},
    {1000, 1399, {129}, Square2, 0, 0, Cobalt},
    {600, 899, {249}, Single, 0, 0, Mithril},
    {900, 1299, {199}, Square2, 0, 0, Mithril},
    {1300, 1799, {129}, Square2, 0, 0, Mithril},
    {800, 1099, {199}, Single, 0, 0, Titanium},
    {1100, 1399, {179}, Square2, 0, 0, Titanium},
    {1400, 1899, {139}, Square2, 0, 0, Titanium},
    {1100, 1299, {219}, Single, 0, 0, Orichalcum},
    {1300, 1599, {199}, Plus, 0, 0, Orichalcum},
    {1600, 1999, {129}, PlusCorners, 0, 0, Orichalcum},
    {2000, 2999, {179}, PlusCorners, 0, 0, Orichalcum},
    {850, 1199, {549}, Single, 0, 0, Adamantite},
    {1200, 1499, {299}, Single, 0, 0, Adamantite},
    {1500, 1849, {219}, Square2, 0, 0, Adamantite},
    {1850, 2999, {129}, Square2, 0, 0, Adamantite},
};

struct ItemRule {
    int firstRow;
    int lastRow;
    Chance chance;
    BlockId block;
};

// Item blocks, tried in this order at every cell; each success overwrites the one before.
const ItemRule kItemRules[] = {
    {0, kDeepest, {219, 0, 3}, ReviveItem},
    {0, kDeepest, {249, 0, 3}, Gunpowder},
    {1501, 1799, {2999}, Gunpowder},
    {31, kDeepest, {249, 0, 4}, Diamond},
};

// The base layers: each ends at its depth, jittered per cell by up to 39 rows either way.
struct BaseLayer {
    int depth;
    BlockId block;
};
const BaseLayer kBaseLayers[] = {
    {100, Earth}, {400, Stone}, {800, HardRock}, {1200, PlutonicRock}, {1600, Marble},
};
constexpr int kJitterRange = 39;
constexpr int kObsidianFloorRow = 1601;  // the last row of the obsidian floor above the lava

bool InRows(int y, int firstRow, int lastRow) {
    return y >= firstRow && y <= lastRow;
}

void WriteCell(CMap& map, int x, int y, const FeatureRule& rule) {
    if (y < 0 || x < 0 || x > map.width - 1) return;
    if (rule.onlyIntoLava && map.GetBlock(x, y) != Lava) return;
    map.SetBlock(x, y, rule.block);
}

void WriteShape(CMap& map, int x, int y, const FeatureRule& rule) {
    switch (rule.shape) {
        case Shape::Disc:
            for (int dy = -rule.radius; dy <= rule.radius; ++dy)
                for (int dx = -rule.radius; dx <= rule.radius; ++dx)
                    if (dx * dx + dy * dy <= rule.limit) WriteCell(map, x + dx, y + dy, rule);
            break;
        case Shape::Plus:
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx == 0 || dy == 0) WriteCell(map, x + dx, y + dy, rule);
            break;
        case Shape::Square2:
            for (int dy = 0; dy <= 1; ++dy)
                for (int dx = 0; dx <= 1; ++dx) WriteCell(map, x + dx, y + dy, rule);
            break;
        case Shape::Square3:
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) WriteCell(map, x + dx, y + dy, rule);
            break;
        case Shape::Single:
            WriteCell(map, x, y, rule);
            break;
        case Shape::PlusCorners:
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const bool corner = GetRand(3) != 0;
                    const bool inPlus = dx == 0 || dy == 0;
                    if (!corner || inPlus) WriteCell(map, x + dx, y + dy, rule);
                }
            break;
    }
}

void ApplyFeatureRules(CMap& map, int x, int y) {
    bool previousFired = false;
    for (const FeatureRule& rule : kFeatureRules) {
        const bool tried =
            InRows(y, rule.firstRow, rule.lastRow) && !(rule.onlyIfPreviousMissed && previousFired);
        const bool fires = tried && Roll(rule.chance, y);
        if (fires) WriteShape(map, x, y, rule);
        previousFired = fires;
    }
}

void ApplyItemRules(CMap& map, int x, int y) {
    if (y > map.endDepth) {
        map.SetBlock(x, y, Air);  // the world ends below its last row
        return;
    }
    for (const ItemRule& rule : kItemRules)
        if (InRows(y, rule.firstRow, rule.lastRow) && Roll(rule.chance, y))
            map.SetBlock(x, y, rule.block);
}

BlockId BaseBlock(int y, int endDepth) {
    const int up = GetRand(kJitterRange);
    const int jitter = up - GetRand(kJitterRange);
    for (const BaseLayer& layer : kBaseLayers)
        if (y < jitter + layer.depth) return layer.block;
    if (y <= kObsidianFloorRow) return Obsidian;
    if (y <= endDepth) return Lava;
    return Air;
}

}  // namespace

void CMap::FillBase(int start, int count) {
    for (int y = start; y < start + count; ++y) {
        for (int x = 0; x < width; ++x) {
            SetDamage(x, y, 0);
            SetLight(x, y, SurfaceLight(y));
            SetBlock(x, y, IsWallColumn(x) ? edgeBlock : BaseBlock(y, endDepth));
        }
    }
}

void CMap::FillFeatures(int start, int count) {
    for (int y = start; y < start + count; ++y)
        for (int x = 0; x < width; ++x) ApplyFeatureRules(*this, x, y);
    for (int y = start; y < start + count; ++y)
        for (int x = 0; x < width; ++x) ApplyItemRules(*this, x, y);
}

// ---- A new world, and generation ahead of the players ----

void CMap::NewMap() {
    Reset();
    generates = true;
    // Generation never replaces the wall block, so whatever the last map (or a server) left in
    // the cells goes first.
    ClearCells();
    FillBase(0, kInitialBaseRows);
    FillFeatures(0, kInitialFeatureRows);
    nextBaseRow = kInitialBaseRows;
    nextFeatureRow = kInitialFeatureRows;
}

void CMap::Reach(double py, bool pushCamera) {
    if (py > deepestY) deepestY = py;
    if (pushCamera && py - kCameraLead > cameraY) cameraY = py - kCameraLead;
    const int row = std::min(PixelToCell(py), endDepth - 1);
    if (reachedRow >= row) return;
    reachedRow = row;
    if (!generates) return;
    if (nextBaseRow < row + kBaseAhead) {
        FillBase(nextBaseRow, kBaseChunkRows);
        nextBaseRow += kBaseChunkRows;
    }
    if (nextFeatureRow < reachedRow + kFeatureAhead) {
        FillFeatures(nextFeatureRow, kFeatureChunkRows);
        nextFeatureRow += kFeatureChunkRows;
    }
}
