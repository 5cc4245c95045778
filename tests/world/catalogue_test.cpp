/*
 * Checks the block table that a map fills in and the settings for each difficulty. The block tests
 * share a fixture whose map has had InitBlockTable run on it, and they read its records by block
 * id. Some tests pin exact values, while others walk the table for rules that other code can lean
 * on, such as the sign of a kind deciding passability. The difficulty test needs no map and calls
 * its lookup functions directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/block_catalogue.h"
#include "world/difficulty.h"
#include "world/map.h"

namespace {

// gtest builds a new fixture for each test, so a change to one test's map cannot reach another.
struct CatalogueTest : testing::Test {
    std::unique_ptr<CMap> map = std::make_unique<CMap>();
    void SetUp() override { map->InitBlockTable(); }
};

TEST_F(CatalogueTest, RecordsCarryTheirValues) {
    const BlockDef& gold = map->blocks[Gold];
    EXPECT_EQ(gold.name, "ゴールド");
    EXPECT_EQ(gold.chip, "ore05");
    EXPECT_EQ(gold.hardness, 25);
    EXPECT_EQ(gold.oreTier, 6);
    EXPECT_EQ(gold.requiredLevel, 3);
    EXPECT_EQ(gold.color, PackRgb(237, 237, 92));

    EXPECT_EQ(map->blocks[Lava].kind, KindLava);
    EXPECT_EQ(map->blocks[Acid].kind, KindAcid);
    EXPECT_EQ(map->blocks[Water].kind, KindWater);
    EXPECT_EQ(map->blocks[Air].kind, KindEmpty);
    EXPECT_EQ(map->blocks[Diamond].itemKind, kItemDiamond);
    EXPECT_EQ(map->blocks[Bedrock].requiredLevel, 127);
    EXPECT_EQ(map->edgeBlock, Bedrock);
}

TEST_F(CatalogueTest, OnlyAirAndLiquidsArePassable) {
    for (int id = 0; id < kBlockTableSize; ++id) {
        const bool passable = id == Air || id == Lava || id == Water || id == Acid;
        // A kind of zero or below means passable. The loop covers the whole table, so an undefined
        // id that turned passable would fail as well.
        EXPECT_EQ(map->blocks[id].kind <= 0, passable) << id;
    }
}

TEST_F(CatalogueTest, UndefinedIdsAreUnnamedSolidBlocks) {
    // 26, 100 and 255 are samples of ids without a definition; they must still hold a usable solid
    // record.
    for (int id : {26, 100, 255}) {
        const BlockDef& block = map->blocks[id];
        EXPECT_EQ(block.kind, KindSolid);
        EXPECT_EQ(block.hardness, 4);
        EXPECT_TRUE(block.name.empty());
        EXPECT_TRUE(block.chip.empty());
    }
}

TEST_F(CatalogueTest, BlocksThatHoldDamageCanShowCracks) {
    // The crack stage divides by hardness - 1.
    for (int id = 1; id < DefinedBlockCount; ++id)
        if (map->blocks[id].kind > 0) {
            // Hardness 2 gives a divisor of 1, while hardness 1 would divide by zero. Passable
            // blocks are left out by the kind check.
            EXPECT_GE(map->blocks[id].hardness, 2) << id;
        }
}

// Compares a table filled twice with the fixture's, filled once, so a fill that added to old
// values instead of replacing them would show up.
TEST_F(CatalogueTest, FillingTwiceGivesTheSameCatalogue) {
    auto again = std::make_unique<CMap>();
    again->InitBlockTable();
    again->InitBlockTable();
    for (int id = 0; id < kBlockTableSize; ++id) {
        const BlockDef& a = map->blocks[id];
        const BlockDef& b = again->blocks[id];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.hardness, b.hardness);
        EXPECT_EQ(a.color, b.color);
    }
}

TEST(Difficulty, NamesAndValues) {
    EXPECT_EQ(DifficultyName(0), "Easy");
    EXPECT_EQ(DifficultyName(3), "Expert");
    // An index outside the list, on either side, gives an empty name, whereas the values lookup
    // below still returns a record for 9.
    EXPECT_EQ(DifficultyName(4), "");
    EXPECT_EQ(DifficultyName(-1), "");
    EXPECT_DOUBLE_EQ(ValuesForDifficulty(kDifficultyEasy).damageFactor, 0.7);
    EXPECT_EQ(ValuesForDifficulty(kDifficultyEasy).frenzyFrames, 1080);
    EXPECT_TRUE(ValuesForDifficulty(kDifficultyExpert).darknessDefeats);
    EXPECT_EQ(ValuesForDifficulty(kDifficultyExpert).lampNumerator, 2);
    EXPECT_EQ(ValuesForDifficulty(9).frenzyFrames, 600);  // clamped
}

}  // namespace
