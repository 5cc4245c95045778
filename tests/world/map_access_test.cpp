/*
 * Checks how CMap answers reads, writes, digs, band writes and camera moves at its limits and
 * beyond them. GoogleTest builds a fresh fixture for every test, so no cell, flag or mode carries
 * over from one test to the next. The tests write cells through the map's own setters and read
 * them back, which shows in plain values how columns clamp to the side walls, how rows above 0
 * read as sky and how rows a thousand apart reuse one slot. The band tests also watch the
 * bandLoaded flags, which full-width writes set and clear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "world/map.h"

namespace {

// An empty map with a catalogue, side walls on every row and one stone column at x = 5.
struct MapAccessTest : testing::Test {
    std::unique_ptr<CMap> map = std::make_unique<CMap>();
    void SetUp() override {
        // The table and the clearing come first: ClearMap leaves the outer columns as air, so
        // walls placed before it would be lost.
        map->InitBlockTable();
        map->ClearMap();
        for (int y = 0; y < kRingRows; ++y) {
            map->SetBlock(0, y, Bedrock);
            map->SetBlock(kMapWidth - 1, y, Bedrock);
        }
    }
};

TEST_F(MapAccessTest, ReadsOutsideTheMapAreDefined) {
    map->SetLight(0, 5, 9);
    EXPECT_EQ(map->GetBlock(-1, 5), map->GetBlock(0, 5));
    EXPECT_EQ(map->GetBlock(-1, 5), Bedrock);
    EXPECT_EQ(map->GetBlock(1000000, 5), Bedrock);
    EXPECT_EQ(map->GetLight(-7, 5), 9);
    EXPECT_EQ(map->GetBlock(5, -1), Air);
    EXPECT_EQ(map->GetDamage(5, -1), 0);
    EXPECT_EQ(map->GetLight(5, -3), kSkyLight);
    EXPECT_EQ(map->GetBlockAtPixel(-0.5, 100), Bedrock);
    EXPECT_EQ(map->GetLightAtPixel(100, -0.5), kSkyLight);
    // Huge coordinates clamp to the last column and the largest int row, and that row still wraps
    // to a stored one: 2147483647 leaves 647 in a ring of 1000.
    EXPECT_EQ(map->GetBlockAtPixel(1e300, 1e300), map->GetBlock(kMapWidth - 1, 2147483647));
    EXPECT_EQ(map->GetBlockAtPixel(std::nan(""), std::nan("")), Air);  // NaN reads as the sky
}

TEST_F(MapAccessTest, WritesOutsideTheMapAndOnTheWallsAreIgnored) {
    map->SetBlock(-1, 5, Gold);
    map->SetBlock(kMapWidth, 5, Gold);
    map->SetBlock(5, -1, Gold);
    map->SetDamage(5, -1, 3);
    map->SetLight(-1, 5, 3);
    // Once bedrock stands in a wall column SetBlock refuses to replace it, although the same call
    // put it there while the column was still air.
    map->SetBlock(0, 5, Air);
    EXPECT_EQ(map->GetBlock(0, 5), Bedrock);
    EXPECT_EQ(map->GetBlock(kMapWidth - 1, 5), Bedrock);
    EXPECT_EQ(map->GetBlock(1, 5), Air);
    EXPECT_EQ(map->GetLight(0, 5), 0);
}

TEST_F(MapAccessTest, RowsAThousandApartShareStorage) {
    map->SetBlock(3, 1000, Gold);
    EXPECT_EQ(map->GetBlock(3, 0), Gold);
    // 2999 and 999 leave the same remainder by 1000, so damage shares storage just as blocks do.
    map->SetDamage(4, 2999, 7);
    EXPECT_EQ(map->GetDamage(4, 999), 7);
    EXPECT_EQ(map->RingSlot(999), 999);
    EXPECT_EQ(map->RingSlot(1999), 999);
}

struct DigCase {
    const char* what;
    int x, y;
    BlockId block;
    int damageBefore;
    int level, power;
    int explosionMode, remoteHitMode;
    DigResult result;
    BlockId blockAfter;
    int damageAfter;
};

TEST_F(MapAccessTest, DigCases) {
    // Gold takes damage from level 3 and breaks when the total reaches 25: 20 + 5 breaks it, while
    // level 2 leaves the 4 unchanged. With remoteHitMode set, a blow of 999 stops at 24, one short
    // of breaking. Water reacts only with explosionMode set, where 3 is a hit and 3 + 1 breaks it.
    const DigCase cases[] = {
        {"outside left", -1, 5, Earth, 0, 99, 999999, 0, 0, DigResult::Nothing, Bedrock, 0},
        {"above the surface", 5, -1, Earth, 0, 99, 999999, 0, 0, DigResult::Nothing, Air, 0},
        {"air", 5, 5, Air, 0, 99, 999999, 0, 0, DigResult::Nothing, Air, 0},
        {"hit", 5, 5, Gold, 0, 3, 10, 0, 0, DigResult::Hit, Gold, 10},
        {"break", 5, 5, Gold, 20, 3, 5, 0, 0, DigResult::Broken, Air, 0},
        {"too weak a pick", 5, 5, Gold, 4, 2, 10, 0, 0, DigResult::Hit, Gold, 4},
        {"bedrock by force", 0, 5, Bedrock, 0, 99, 999999, 0, 0, DigResult::Hit, Bedrock, 0},
        {"water", 5, 5, Water, 0, 99, 999999, 0, 0, DigResult::Nothing, Water, 0},
        {"water in a blast, hit", 5, 5, Water, 0, 0, 3, 1, 0, DigResult::Hit, Water, 3},
        {"water in a blast, break", 5, 5, Water, 3, 0, 1, 1, 0, DigResult::Broken, Air, 0},
        {"replayed break", 5, 5, Gold, 0, 3, 999, 0, 1, DigResult::Hit, Gold, 24},
        {"forced break", 7, 5, Adamantite, 0, 99, 999999, 0, 0, DigResult::Broken, Air, 0},
    };
    for (const DigCase& c : cases) {
        // Cases in or beyond the wall columns keep the fixture's bedrock. The others lay their own
        // block, and damage and both modes are set again too, so cases that share cell (5, 5)
        // don't depend on their order.
        if (c.x >= 1 && c.x < kMapWidth - 1) map->SetBlock(c.x, c.y, c.block);
        map->SetDamage(c.x, c.y, c.damageBefore);
        map->explosionMode = c.explosionMode;
        map->remoteHitMode = static_cast<std::uint8_t>(c.remoteHitMode);
        // Cleared before each dig, so that an id left by an earlier break can't pass for the
        // result of this one.
        map->lastBroken = 0;
        EXPECT_EQ(map->Dig(c.x, c.y, c.level, c.power), c.result) << c.what;
        EXPECT_EQ(map->GetBlock(c.x, c.y), c.blockAfter) << c.what;
        EXPECT_EQ(map->GetDamage(c.x, c.y), c.damageAfter) << c.what;
        EXPECT_EQ(map->lastBroken, c.result == DigResult::Broken ? c.block : 0) << c.what;
    }
}

TEST_F(MapAccessTest, TheWallSurvivesAnyClaimedPickLevel) {
    // A peer may claim any level; the side wall must never be reported as broken.
    map->lastBroken = 0;
    EXPECT_EQ(map->Dig(0, 5, 258, 999999), DigResult::Hit);
    EXPECT_EQ(map->GetBlock(0, 5), Bedrock);
    EXPECT_EQ(map->lastBroken, 0);
}

TEST_F(MapAccessTest, DigAtPixelUsesTheCellUnderThePixel) {
    map->SetBlock(2, 3, Earth);
    // Pixel 95.9 divided by 32 is 2.99 and falls in column 2; pixel 96 is the first of row 3.
    EXPECT_EQ(map->DigAtPixel(2 * 32 + 31.9, 3 * 32, 0, 10), DigResult::Broken);
    // The pixel must be floored, not truncated: -0.1 belongs to column -1, where a dig gives
    // Nothing. Truncation would pick column 0, and its bedrock would answer Hit.
    EXPECT_EQ(map->DigAtPixel(-0.1, 3 * 32, 99, 999999), DigResult::Nothing);
}

std::vector<BlockId> FullRows(int rows, BlockId id) {
    return std::vector<BlockId>(static_cast<std::size_t>(kMapWidth) * rows, id);
}

TEST_F(MapAccessTest, FullBandMarksItsRingBandAndStalesTheOneHalfARingAway) {
    // Row 40 starts ring band 2, and the band half a ring away is 2 + 25 = 27. Its flag is set
    // beforehand so the test can see the write clear it, and old light and damage are planted to
    // show that the write resets them.
    map->bandLoaded[27] = 1;
    map->SetLight(3, 45, 9);
    map->SetDamage(3, 45, 2);
    const auto ids = FullRows(BandRows, Stone);
    map->WriteBand({0, 40, kMapWidth, BandRows, ids});
    EXPECT_EQ(map->bandLoaded[2], 1);
    EXPECT_EQ(map->bandLoaded[27], 0);
    EXPECT_EQ(map->GetBlock(3, 45), Stone);
    EXPECT_EQ(map->GetBlock(0, 45), Bedrock);  // the wall stays
    EXPECT_EQ(map->GetLight(3, 45), 0);
    EXPECT_EQ(map->GetDamage(3, 45), 0);

    // Beyond the ring the band is written into, and marks, the ring band it shares storage with.
    map->bandLoaded[2] = 0;
    // 1040 wraps to row 40, so this write replaces the stone laid above and marks band 2 again.
    map->WriteBand({0, 1040, kMapWidth, BandRows, FullRows(BandRows, Gold)});
    EXPECT_EQ(map->bandLoaded[2], 1);
    EXPECT_EQ(map->bandLoaded[27], 0);
    EXPECT_EQ(map->GetBlock(3, 45), Gold);
    // IsBandLoaded takes a pixel height. Rows 1040 and 45 both lead to band 2, row 60 opens band
    // 3, which nothing has written, and a height above the surface counts as loaded whatever the
    // flags say.
    EXPECT_TRUE(map->IsBandLoaded(1040 * 32.0));
    EXPECT_TRUE(map->IsBandLoaded(45 * 32.0));
    EXPECT_FALSE(map->IsBandLoaded(60 * 32.0));
    EXPECT_TRUE(map->IsBandLoaded(-1.0));
}

TEST_F(MapAccessTest, SurfaceBandIsWrittenLit) {
    map->WriteBand({0, 0, kMapWidth, BandRows, FullRows(BandRows, Earth)});
    // Surface light starts at 20 and loses 2 per row, so row 9 still has 2 and row 10 has none.
    EXPECT_EQ(map->GetLight(3, 0), 20);
    EXPECT_EQ(map->GetLight(3, 9), 2);
    EXPECT_EQ(map->GetLight(3, 10), 0);
    EXPECT_EQ(map->bandLoaded[0], 1);
    EXPECT_EQ(map->bandLoaded[25], 0);
}

TEST_F(MapAccessTest, PartialAndDamagedRectanglesWriteOnlyWhatLiesInside) {
    map->SetLight(3, 50, 9);
    // Ids run row by row, four to a row for three rows; the cells that fall outside or on the wall
    // still use up their ids.
    const std::vector<BlockId> ids(4 * 3, Gold);
    map->WriteBand({-1, 49, 4, 3, ids});  // columns -1..2 (the wall refuses), rows 49..51
    EXPECT_EQ(map->GetBlock(1, 50), Gold);
    EXPECT_EQ(map->GetBlock(2, 51), Gold);
    EXPECT_EQ(map->GetBlock(3, 50), Air);
    EXPECT_EQ(map->GetBlock(0, 50), Bedrock);
    EXPECT_EQ(map->bandLoaded[2], 0);  // not full rows: no band is marked

    // The rectangle covers rows -10 to 9: its first ten rows are dropped and the rest land on rows
    // 0 to 9, leaving row 10 as air.
    map->WriteBand({0, -10, kMapWidth, BandRows, FullRows(BandRows, Stone)});
    EXPECT_EQ(map->GetBlock(3, 9), Stone);
    EXPECT_EQ(map->GetBlock(3, 10), Air);

    // Fewer ids than the rectangle claims: nothing is written.
    map->WriteBand({0, 100, kMapWidth, BandRows, FullRows(1, Stone)});
    EXPECT_EQ(map->GetBlock(3, 100), Air);
    EXPECT_EQ(map->bandLoaded[5], 0);
}

TEST_F(MapAccessTest, ABandPutsTheWallBlockOnlyIntoTheWallColumns) {
    // A hostile band: the wall block in every cell, as full rows and as a small rectangle.
    map->WriteBand({0, 40, kMapWidth, BandRows, FullRows(BandRows, Bedrock)});
    const std::vector<BlockId> one = {Bedrock};
    map->WriteBand({7, 70, 1, 1, one});
    for (int x = 0; x < kMapWidth; ++x) {
        // Inner cells that were sent bedrock end up as air. If it were stored there, SetBlock's
        // refusal to replace it would leave cells that can't be changed.
        const bool wall = x == 0 || x == kMapWidth - 1;
        EXPECT_EQ(map->GetBlock(x, 45), wall ? Bedrock : Air) << x;
    }
    EXPECT_EQ(map->GetBlock(7, 70), Air);
    // The cleared cells take what the next band brings; the walls stay.
    map->WriteBand({0, 40, kMapWidth, BandRows, FullRows(BandRows, Stone)});
    EXPECT_EQ(map->GetBlock(3, 45), Stone);
    EXPECT_EQ(map->GetBlock(0, 45), Bedrock);
}

TEST_F(MapAccessTest, FollowCameraSettlesInTheMiddleBand) {
    map->cameraY = 0;
    map->FollowCamera(1000, true);
    // A snapping move puts the followed point 288 pixels below the camera's top: 1000 - 288 = 712.
    EXPECT_DOUBLE_EQ(map->cameraY, 712);
    map->FollowCamera(1000, false);  // inside the band: no move
    EXPECT_DOUBLE_EQ(map->cameraY, 712);
    map->FollowCamera(2000, false);
    // Without the snap the camera covers a fifteenth of what lies beyond 384 pixels below its top:
    // (2000 - 384 - 712) / 15 is about 60.3 pixels.
    EXPECT_DOUBLE_EQ(map->cameraY, 712 + (2000 - 384 - 712) / 15.0);
    map->FollowCamera(0, false);
    map->deepestY = 20000;
    map->FollowCamera(0, true);  // never more than 400 rows above the deepest point
    // 400 rows are 12800 pixels, so the followed height 0 is raised to 20000 - 12800 = 7200, and
    // the snap then takes off 288 to give 6912.
    EXPECT_DOUBLE_EQ(map->cameraY, 20000 - 12800 - 288);
}

}  // namespace
