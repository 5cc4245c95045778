// The screens drawn with the real font into the headless back buffer, checked by the colours
// that land where the captions and marks belong.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/base/frame_state.h"
#include "client/base/resources.h"
#include "client/ranking/ranking.h"
#include "client/ranking/ranking_screen.h"
#include "client/screens/screens.h"
#include "client/screens/title_screen.h"
#include "client/world/map_draw.h"
#include "kit/draw/graphics.h"
#include "tests/client/game_fonts_fixture.h"

namespace {

namespace fs = std::filesystem;

using Box = GameFontsTest::Box;

class ScreenRender : public GameFontsTest {
  protected:
    void SetUp() override {
        GameFontsTest::SetUp();
        frameState = FrameState{};
        map.difficulty = 1;
        map.reachedRow = -1;
        for (RankTable& table : rankTables) {
            table.records.clear();
            table.newIndex = -1;
            table.scroll = 0;
        }
        shownDifficulty = 1;
        lastRunDifficulty = -1;
    }
    // Clears to black, draws, and returns the box of every pixel of colour inside the area.
    template <typename Draw>
    static Box Render(Draw draw, uint32_t colour, Box area = {0, 0, 799, 599}) {
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        DrawBox(0, 0, 800, 600, GetColor(0, 0, 0), true);
        draw();
        return Find(colour, area);
    }
};

constexpr uint32_t kWhite = 0xFFFFFF;

TEST_F(ScreenRender, TheTitleItemUnderTheCursorIsDrawnLarger) {
    // Item 0 "はじめる" stands on y 300.
    const Box band{0, 250, 799, 310};
    frameState.titleCursor = 0;
    Box selected = Render(DrawTitleScreen, kWhite, band);
    frameState.titleCursor = 3;
    Box other = Render(DrawTitleScreen, kWhite, band);
    ASSERT_FALSE(selected.Empty());
    ASSERT_FALSE(other.Empty());
    EXPECT_NEAR(other.Width() / static_cast<double>(selected.Width()), 0.7, 0.06);
    EXPECT_NEAR((selected.left + selected.right) / 2.0, 400, 4);
    // The heading stays where it is.
    EXPECT_FALSE(Find(kWhite, {200, 60, 600, 150}).Empty());
}

TEST_F(ScreenRender, TheDefeatCaptionFadesInFromFrame61) {
    const Box caption{0, 220, 799, 310};
    constexpr uint32_t kRed = 0xFF0000;
    struct Case {
        int frame;
        bool opaqueRed;
        bool anyRed;
    } cases[] = {{60, false, false}, {124, false, true}, {188, true, true}};
    for (const Case& c : cases) {
        frameState.sceneFrames = c.frame;
        Box opaque = Render(DrawDefeatScreen, kRed, caption);
        EXPECT_EQ(!opaque.Empty(), c.opaqueRed) << c.frame;
        bool anyRed = false;
        for (int y = caption.top; y <= caption.bottom && !anyRed; ++y) {
            for (int x = 0; x < 800 && !anyRed; ++x) {
                uint32_t p = Pixel(x, y);
                // Red over the end screen's dark panel: the panel tints green and blue a little.
                anyRed = (p >> 16) > 0x40 && ((p >> 8) & 0xFF) < 0x20 && (p & 0xFF) < 0x30;
            }
        }
        EXPECT_EQ(anyRed, c.anyRed) << c.frame;
    }
    // The depth corner is drawn at once.
    frameState.sceneFrames = 1;
    EXPECT_FALSE(Render(DrawDefeatScreen, kWhite, {300, 540, 500, 599}).Empty());
}

TEST_F(ScreenRender, TheClearScreenShowsTwoGreenLines) {
    frameState.sceneFrames = 200;
    constexpr uint32_t kGreen = 0x64FF64;
    EXPECT_FALSE(Render(DrawClearScreen, kGreen, {0, 170, 799, 225}).Empty());
    EXPECT_FALSE(Find(kGreen, {0, 240, 799, 305}).Empty());
}

TEST_F(ScreenRender, ThePauseSignShowsOnlyWhilePaused) {
    const Box sign{200, 230, 600, 305};
    auto anyLight = [&] {
        for (int y = sign.top; y <= sign.bottom; ++y) {
            for (int x = sign.left; x <= sign.right; ++x) {
                if ((Pixel(x, y) & 0xFF) >= 140) return true;
            }
        }
        return false;
    };
    frameState.pauseState = PauseNone;
    Render(DrawPlayScreen, kWhite);
    EXPECT_FALSE(anyLight());
    frameState.pauseState = PauseByFocus;
    Render(DrawPlayScreen, kWhite);
    EXPECT_TRUE(anyLight());
}

TEST_F(ScreenRender, NewMarksTheLatestRunOnItsOwnPageOnly) {
    constexpr uint32_t kYellow = 0xFFFF00;
    RankTable& table = rankTables[0];
    table.records = {{1, 50, 0, 0, 600, 0}, {1, 40, 0, 0, 600, 1}, {1, 30, 0, 0, 600, 0}};
    table.newIndex = 1;
    lastRunDifficulty = 0;
    shownDifficulty = 0;

    // Row 1 is centred on y 138; the mark stands there once, left of the place, and nowhere else
    // (not against the panel's right edge either).
    Box left = Render(DrawRankingScreen, kYellow, {0, 0, 200, 599});
    ASSERT_FALSE(left.Empty());
    EXPECT_TRUE(Find(kYellow, {200, 0, 799, 599}).Empty());
    EXPECT_GT(left.top, 120);
    EXPECT_LE(left.bottom, 156);
    EXPECT_NEAR(left.left, 40, 6);

    shownDifficulty = 1;  // another page: no mark
    EXPECT_TRUE(Render(DrawRankingScreen, kYellow).Empty());
    shownDifficulty = 0;
    lastRunDifficulty = -1;  // opened from the title before any run
    EXPECT_TRUE(Render(DrawRankingScreen, kYellow).Empty());
}

TEST_F(ScreenRender, TheRankingShowsTenRowsFromTheScroll) {
    // Ordinals are right-aligned at x 160 in font 1 (32 px) and centred on their row's y; count
    // the rows that have white ink there.
    auto rowsDrawn = [&] {
        int rows = 0;
        for (int r = 0; r < 12; ++r) {
            int y = 100 + 38 * r;
            if (y > 599) break;
            if (!Find(kWhite, {100, y - 16, 165, std::min(y + 16, 599)}).Empty()) ++rows;
        }
        return rows;
    };
    rankTables[1].records.assign(14, RankRecord{1, 10, 0, 0, 600, 0});
    Render(DrawRankingScreen, kWhite);
    EXPECT_EQ(rowsDrawn(), 10);
    rankTables[1].scroll = 4;
    Render(DrawRankingScreen, kWhite);
    EXPECT_EQ(rowsDrawn(), 10);
    rankTables[1].scroll = 0;
    rankTables[1].records.resize(3);
    Render(DrawRankingScreen, kWhite);
    EXPECT_EQ(rowsDrawn(), 3);
}

}  // namespace
