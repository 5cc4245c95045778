#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "kit/core/random.h"
#include "world/map.h"

namespace {

std::unique_ptr<CMap> NewCatalogueMap() {
    auto map = std::make_unique<CMap>();
    map->InitBlockTable();
    return map;
}

// Generates the whole world by walking one player down to the last row, checking each
// generated chunk as it appears (rows are reused a thousand rows on).
void WalkToTheBottom(CMap& map, const std::function<void(int firstRow, int lastRow)>& check) {
    map.NewMap();
    check(0, 499);
    int checkedTo = 499;
    for (int row = 0; row < kEndDepth; ++row) {
        map.Reach(row * CellSize + 16.0, true);
        if (map.nextFeatureRow - 1 > checkedTo) {
            check(checkedTo + 1, map.nextFeatureRow - 1);
            checkedTo = map.nextFeatureRow - 1;
        }
    }
}

TEST(MapGeneration, WorldInvariantsOverSeveralSeeds) {
    auto map = NewCatalogueMap();
    for (unsigned seed : {1u, 2u, 3u}) {
        SRand(seed);
        int rowsChecked = 0;
        WalkToTheBottom(*map, [&](int first, int last) {
            for (int y = first; y <= last; ++y) {
                ++rowsChecked;
                ASSERT_EQ(map->GetBlock(0, y), Bedrock) << y;
                ASSERT_EQ(map->GetBlock(kMapWidth - 1, y), Bedrock) << y;
                for (int x = 1; x < kMapWidth - 1; ++x) {
                    const BlockId id = map->GetBlock(x, y);
                    ASSERT_NE(id, Bedrock) << x << "," << y;
                    ASSERT_LT(id, DefinedBlockCount) << x << "," << y;
                    if (y > kEndDepth) {
                        ASSERT_EQ(id, Air) << x << "," << y;
                    }
                    if (y < 1190) {
                        ASSERT_NE(id, Lava) << x << "," << y;
                    }
                    ASSERT_EQ(map->GetDamage(x, y), 0);
                    ASSERT_EQ(map->GetLight(x, y), y < 10 ? 20 - 2 * y : 0);
                }
            }
        });
        EXPECT_GE(rowsChecked, 2000) << seed;
        EXPECT_EQ(map->reachedRow, kEndDepth - 1);
    }
}

// Whether a base-layer block may stand at row y: each layer ends at its depth, give or take 39.
bool BaseBlockFits(BlockId id, int y) {
    struct Band {
        BlockId block;
        int first, last;
    };
    const Band bands[] = {{Earth, 0, 138},         {Stone, 61, 438},
                          {HardRock, 361, 838},    {PlutonicRock, 761, 1238},
                          {Marble, 1161, 1638},    {Obsidian, 1561, 1601},
                          {Lava, 1600, kEndDepth}, {Air, kEndDepth + 1, 1 << 30}};
    for (const Band& band : bands)
        if (band.block == id) return y >= band.first && y <= band.last;
    return false;
}

TEST(MapGeneration, BaseLayersLieInTheirJitteredBands) {
    auto map = NewCatalogueMap();
    SRand(7);
    map->ClearMap();
    for (int start = 0; start < 2200; start += 100) {
        map->FillBase(start, 100);
        for (int y = start; y < start + 100; ++y)
            for (int x = 1; x < kMapWidth - 1; ++x)
                ASSERT_TRUE(BaseBlockFits(map->GetBlock(x, y), y))
                    << int(map->GetBlock(x, y)) << " at " << y;
    }
}

TEST(MapGeneration, SameSeedSameMap) {
    auto first = NewCatalogueMap();
    auto second = NewCatalogueMap();
    SRand(42);
    first->NewMap();
    SRand(42);
    second->NewMap();
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < kMapWidth; ++x)
            ASSERT_EQ(first->GetBlock(x, y), second->GetBlock(x, y)) << x << "," << y;
    EXPECT_EQ(first->nextBaseRow, 600);
    EXPECT_EQ(first->nextFeatureRow, 500);
}

TEST(MapGeneration, NewMapStartsFromClearedCells) {
    auto fresh = NewCatalogueMap();
    SRand(7);
    fresh->NewMap();
    // A map whose every cell holds the wall block, damage and light (as a hostile band could
    // have left it) is replaced whole by the next new map.
    auto used = NewCatalogueMap();
    used->ClearMap();
    for (int y = 0; y < kRingRows; ++y) {
        for (int x = 0; x < kMapWidth; ++x) {
            used->cells[y][x] = Bedrock;
            used->SetDamage(x, y, 5);
            used->SetLight(x, y, 3);
        }
    }
    SRand(7);
    used->NewMap();
    for (int y = 0; y < kRingRows; ++y) {
        for (int x = 0; x < kMapWidth; ++x) {
            ASSERT_EQ(used->GetBlock(x, y), fresh->GetBlock(x, y)) << x << "," << y;
            ASSERT_EQ(used->GetDamage(x, y), fresh->GetDamage(x, y)) << x << "," << y;
            ASSERT_EQ(used->GetLight(x, y), fresh->GetLight(x, y)) << x << "," << y;
        }
    }
}

// How many values the generator gave out while work ran.
int RollsUsedBy(const std::function<void()>& work) {
    constexpr unsigned seed = 99;
    SRand(seed);
    work();
    const int after = GetRand(1 << 30);
    SRand(seed);
    for (int rolls = 0; rolls < 1000000; ++rolls)
        if (GetRand(1 << 30) == after) return rolls;
    return -1;
}

TEST(MapGeneration, RollsAreDrawnOnlyInsideTheirRowRanges) {
    auto map = NewCatalogueMap();
    map->ClearMap();
    map->FillBase(0, 200);
    // Rows 0..4: only the bauxite rule, then the revive and gunpowder items.
    EXPECT_EQ(RollsUsedBy([&] { map->FillFeatures(0, 1); }), kMapWidth * (1 + 2));
    // Row 31: bauxite, copper and lead; then three item rolls (diamonds from row 31 on).
    EXPECT_EQ(RollsUsedBy([&] { map->FillFeatures(31, 1); }), kMapWidth * (3 + 3));
    // Row 35: the small earth pocket starts at row 32.
    EXPECT_EQ(RollsUsedBy([&] { map->FillFeatures(35, 1); }), kMapWidth * (4 + 3));
    // Base rows: two jitter rolls per inner cell, none for the walls.
    EXPECT_EQ(RollsUsedBy([&] { map->FillBase(0, 1); }), (kMapWidth - 2) * 2);
}

TEST(MapGeneration, NewMapKeepsTheDifficultyAndResetsTheCamera) {
    auto map = NewCatalogueMap();
    map->difficulty = 3;
    map->cameraY = 500;
    map->reachedRow = 40;
    map->NewMap();
    EXPECT_EQ(map->difficulty, 3);
    EXPECT_DOUBLE_EQ(map->cameraY, -480);
    EXPECT_EQ(map->reachedRow, -1);
    EXPECT_DOUBLE_EQ(map->spawnX, 416);
}

TEST(MapGeneration, ReachGeneratesOneChunkOfEachKindPerCall) {
    auto map = NewCatalogueMap();
    map->NewMap();
    map->Reach(1500 * CellSize, true);  // far below: still one chunk each
    EXPECT_EQ(map->reachedRow, 1500);
    EXPECT_EQ(map->nextBaseRow, 700);
    EXPECT_EQ(map->nextFeatureRow, 600);
    EXPECT_DOUBLE_EQ(map->deepestY, 1500 * CellSize);
    EXPECT_DOUBLE_EQ(map->cameraY, 1500 * CellSize - 448);

    map->Reach(1501 * CellSize, false);
    EXPECT_EQ(map->nextBaseRow, 800);
    EXPECT_DOUBLE_EQ(map->cameraY, 1500 * CellSize - 448);  // not pushed

    // A row above the reached one only moves the deepest point and the camera.
    map->deepestY = 0;
    map->cameraY = -480;
    map->Reach(10 * CellSize, true);
    EXPECT_EQ(map->reachedRow, 1501);
    EXPECT_EQ(map->nextBaseRow, 800);
    EXPECT_DOUBLE_EQ(map->deepestY, 10 * CellSize);
    EXPECT_DOUBLE_EQ(map->cameraY, 10 * CellSize - 448);

    // The last row is as deep as reachedRow goes.
    map->Reach(5000 * CellSize, true);
    EXPECT_EQ(map->reachedRow, kEndDepth - 1);
}

TEST(MapGeneration, ClearedMapWaitsForTheServer) {
    auto map = NewCatalogueMap();
    map->NewMap();
    map->bandLoaded[3] = 1;
    map->ClearMap();
    EXPECT_EQ(map->bandLoaded[3], 0);
    EXPECT_EQ(map->GetBlock(0, 0), Air);
    const int nextBase = map->nextBaseRow;
    map->Reach(300 * CellSize, true);
    EXPECT_EQ(map->reachedRow, 300);
    EXPECT_EQ(map->nextBaseRow, nextBase);
    EXPECT_EQ(map->GetBlock(5, 300), Air);
}

}  // namespace
