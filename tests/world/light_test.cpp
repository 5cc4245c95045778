#include <gtest/gtest.h>

#include <memory>

#include "world/map.h"

namespace {

// An open cave of air with a stone floor at row 12, and stone blocks where a test puts them.
struct LightTest : testing::Test {
    std::unique_ptr<CMap> map = std::make_unique<CMap>();
    void SetUp() override {
        map->InitBlockTable();
        map->ClearMap();
        for (int x = 0; x < kMapWidth; ++x) map->SetBlock(x, 12, Stone);
    }
};

TEST_F(LightTest, AirCostsOneAndBlocksCostTwo) {
    map->SpreadLight(5, 10, 5);
    EXPECT_EQ(map->GetLight(5, 10), 5);
    EXPECT_EQ(map->GetLight(6, 10), 4);
    EXPECT_EQ(map->GetLight(9, 10), 1);
    EXPECT_EQ(map->GetLight(10, 10), 0);
    EXPECT_EQ(map->GetLight(5, 11), 4);
    EXPECT_EQ(map->GetLight(5, 12), 2);  // into the stone floor: 4 - 2
    EXPECT_EQ(map->GetLight(5, 13), 1);  // out of the stone into air below it
    EXPECT_EQ(map->GetLight(5, 14), 0);
    EXPECT_EQ(map->GetLight(5, 6), 1);  // upward, one row per step
    EXPECT_EQ(map->GetLight(5, 5), 0);
    EXPECT_EQ(map->GetLight(4, 9), 3);
}

TEST_F(LightTest, StopsAtTheEdgesAndAboveTheSurface) {
    map->SpreadLight(0, 1, 6);
    EXPECT_EQ(map->GetLight(0, 0), 5);
    EXPECT_EQ(map->GetLight(3, 1), 3);
    map->SpreadLight(-1, 1, 6);
    map->SpreadLight(kMapWidth, 1, 6);
    map->SpreadLight(3, -1, 6);
    EXPECT_EQ(map->GetLight(kMapWidth - 1, 1), 0);
}

TEST_F(LightTest, KeepsTheStrongestLightThatReachedACell) {
    map->SpreadLight(5, 10, 6);
    map->SpreadLight(5, 10, 2);
    EXPECT_EQ(map->GetLight(5, 10), 6);
    EXPECT_EQ(map->GetLight(6, 10), 5);
    map->AddLight(0, 7 * 32, 10 * 32);  // no strength: no light
    EXPECT_EQ(map->GetLight(7, 10), 4);
    map->AddLight(9, 7 * 32 + 5, 10 * 32 + 31);
    EXPECT_EQ(map->GetLight(7, 10), 9);
}

TEST_F(LightTest, HugeStrengthsAreBoundedByWhatACellHolds) {
    map->SpreadLight(12, 5, 100000);
    EXPECT_EQ(map->GetLight(12, 5), 255);
    EXPECT_EQ(map->GetLight(12, 0), 250);
}

TEST_F(LightTest, UpwardShaftLightsOnlyTheShaft) {
    // A stone column with a one-cell shaft: light climbs the shaft and spills into the walls.
    for (int y = 0; y < 12; ++y)
        for (int x = 3; x <= 7; ++x)
            if (x != 5) map->SetBlock(x, y, Stone);
    map->SpreadLight(5, 11, 8);
    EXPECT_EQ(map->GetLight(5, 4), 1);
    EXPECT_EQ(map->GetLight(4, 11), 6);
    EXPECT_EQ(map->GetLight(3, 11), 4);
    EXPECT_EQ(map->GetLight(2, 11), 3);  // back into air
}

}  // namespace
