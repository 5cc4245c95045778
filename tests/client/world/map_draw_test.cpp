// The map's three layers drawn into the headless back buffer, and the dust its hits throw.
#include "client/world/map_draw.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "client/base/resources.h"
#include "client/world/mine_dust.h"
#include "client/world/object_lists.h"
#include "kit/draw/graphics.h"
#include "kit/system/screenshot.h"
#include "tests/kit/kit_test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSky = 0x32B4FF;
constexpr uint32_t kWall = 0xC81E1E;  // the test's own cave wall picture

class MapDrawTest : public HeadlessKit {
  protected:
    void SetUp() override {
        StartKit();
        ClearResourceRegistry();
        previous = fs::current_path();
        fs::create_directories(folder / "res" / "bg");
        fs::current_path(folder);
        // A plain wall picture: 800 x 600 of one colour, saved from the back buffer.
        DrawBox(0, 0, 800, 600, GetColor(0xC8, 0x1E, 0x1E), true);
        ScreenFlip();
        ASSERT_TRUE(SaveScreenshot("res/bg/stone01.png"));
        LoadBackgroundImages();
        map.InitBlockTable();
        map.ClearMap();
    }
    void TearDown() override {
        for (auto* list : {&effects, &pendingEffects}) {
            for (CObject* object : *list) delete object;
            list->clear();
        }
        map.explosionMode = 0;
        fs::current_path(previous);
        ClearResourceRegistry();
        HeadlessKit::TearDown();
    }
    fs::path previous;
};

TEST_F(MapDrawTest, AtTheStartOfARunTheSurfaceLineLiesAt507) {
    ASSERT_DOUBLE_EQ(map.drawCameraY, -480);
    map.DrawBackground();
    EXPECT_EQ(Pixel(400, 300), kSky);
    EXPECT_EQ(Pixel(400, 506), kSky);
    EXPECT_EQ(Pixel(400, 507), kWall);  // the wall starts at 507.4, on pixel row 507
    EXPECT_EQ(Pixel(10, 599), kWall);

    map.drawCameraY = 2000;  // deep down: no sky at all
    map.DrawBackground();
    EXPECT_EQ(Pixel(400, 0), kWall);
}

TEST_F(MapDrawTest, LightOverlayDarkensUnlitCellsAndLeavesTheSkyAlone) {
    map.SetLight(12, 10, 7);
    map.SetLight(13, 10, 7);
    map.SetLight(12, 11, 7);
    map.SetLight(13, 11, 7);
    map.drawCameraY = 0;
    DrawBox(0, 0, 800, 600, GetColor(255, 255, 255), true);
    map.DrawMap();
    map.DrawLightOverlay();
    EXPECT_EQ(Pixel(12 * 32 + 31, 10 * 32 + 31), 0xFFFFFFu);  // between four fully lit cells
    EXPECT_EQ(Pixel(400, 500), 0u);

    map.drawCameraY = -480;  // rows above the surface are always lit
    DrawBox(0, 0, 800, 600, GetColor(255, 255, 255), true);
    map.DrawMap();
    map.DrawLightOverlay();
    EXPECT_EQ(Pixel(400, 100), 0xFFFFFFu);
    EXPECT_EQ(Pixel(400, 590), 0u);
}

TEST(MapDrawTables, LightLevelsAndCrackStages) {
    const int brightness[] = {0, 21, 63, 106, 148, 191, 233, 255, 255};
    for (int level = 0; level < 9; ++level) EXPECT_EQ(LightBrightness(level), brightness[level]);
    EXPECT_EQ(LightBrightness(127), 255);
    EXPECT_EQ(CrackStage(24, 25), 9);  // one hit from breaking: the last stage
    EXPECT_EQ(CrackStage(1, 25), 0);
    EXPECT_EQ(CrackStage(1, 2), 9);
    EXPECT_EQ(CrackStage(3, 4), 9);
}

TEST_F(MapDrawTest, HitsThrowDustByOutcome) {
    map.SetBlock(5, 5, Gold);
    map.SetBlock(6, 5, Earth);
    struct Case {
        const char* what;
        int x, y, level, power, explosionMode;
        size_t maxGrains, minGrains;
    };
    const Case cases[] = {
        {"hit", 5, 5, 3, 1, 0, 4, 4},
        {"too weak a pick still throws", 5, 5, 0, 1, 0, 4, 4},
        {"broken", 6, 5, 0, 10, 0, 10, 10},
        {"air", 6, 5, 99, 10, 0, 0, 0},
        {"above the surface", 5, -1, 99, 10, 0, 0, 0},
        {"no power: no dust", 5, 5, 3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        pendingEffects.clear();
        map.explosionMode = c.explosionMode;
        map.Dig(c.x, c.y, c.level, c.power);
        EXPECT_GE(pendingEffects.size(), c.minGrains) << c.what;
        EXPECT_LE(pendingEffects.size(), c.maxGrains) << c.what;
        for (CObject* grain : pendingEffects) delete grain;
    }
    pendingEffects.clear();

    // Blast hits throw at most one grain each, and most throw none.
    map.explosionMode = 1;
    map.SetBlock(7, 5, Obsidian);
    for (int hit = 0; hit < 30; ++hit) {
        const size_t before = pendingEffects.size();
        map.Dig(7, 5, 0, 1);
        EXPECT_LE(pendingEffects.size() - before, 1u);
    }
    EXPECT_GT(pendingEffects.size(), 0u);
    EXPECT_LT(pendingEffects.size(), 25u);

    // A splash throws five grains of the liquid's colour.
    map.explosionMode = 0;
    const size_t before = pendingEffects.size();
    map.OnHit(100, 100, Water, -1);
    ASSERT_EQ(pendingEffects.size() - before, 5u);
    EXPECT_EQ(static_cast<CMineDust*>(pendingEffects.back())->blue, 225);
}

}  // namespace
