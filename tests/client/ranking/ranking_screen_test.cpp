// Browsing the ranking pages and choosing a row with auto-repeat, the page following the row.
#include "client/ranking/ranking_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/ranking/ranking.h"

namespace {

class RankingScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (RankTable& table : rankTables) {
            table.records.clear();
            table.scroll = 0;
            table.cursor = 0;
        }
        shownDifficulty = 1;
    }
    void Fill(int difficulty, int count) {
        rankTables[difficulty].records.assign(count, RankRecord{});
    }
};

TEST_F(RankingScreenTest, LeftAndRightBrowseTheFourDifficultiesOnPressOnly) {
    struct Step {
        int left, right, page;
    } steps[] = {
        {1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {1, 0, 0},  // held Left does not repeat; stops at Easy
        {0, 1, 1}, {0, 1, 2}, {0, 1, 3}, {0, 1, 3},  // stops at Expert
        {1, 1, 3},                                   // both: left, then right again
        {0, 5, 3}, {1, 0, 2},
    };
    for (const Step& s : steps) {
        StepRankingScreen(s.left, s.right, 0, 0);
        EXPECT_EQ(shownDifficulty, s.page) << s.left << "," << s.right;
    }
}

TEST_F(RankingScreenTest, HoldingDownMovesTheChosenRowOnFramesOneFiveNine) {
    Fill(1, 30);
    std::vector<int> moved;
    for (int hold = 1; hold <= 12; ++hold) {
        int before = rankTables[1].cursor;
        StepRankingScreen(0, 0, 0, hold);
        if (rankTables[1].cursor != before) moved.push_back(hold);
    }
    EXPECT_EQ(moved, (std::vector<int>{1, 5, 9}));
}

// The page scrolls only when the chosen row would leave it, and stops at both ends.
TEST_F(RankingScreenTest, ThePageFollowsTheChosenRowAndStopsAtBothEnds) {
    Fill(1, 12);  // 12 records, 10 rows shown
    const struct {
        int up, down, cursor, scroll;
    } steps[] = {
        {0, 1, 1, 0},  {0, 1, 2, 0}, {0, 1, 3, 0}, {0, 1, 4, 0},  {0, 1, 5, 0},  {0, 1, 6, 0},
        {0, 1, 7, 0},  {0, 1, 8, 0}, {0, 1, 9, 0}, {0, 1, 10, 1}, {0, 1, 11, 2}, {0, 1, 11, 2},
        {1, 0, 10, 2}, {1, 0, 9, 2}, {1, 0, 8, 2}, {1, 0, 7, 2},  {1, 0, 6, 2},  {1, 0, 5, 2},
        {1, 0, 4, 2},  {1, 0, 3, 2}, {1, 0, 2, 2}, {1, 0, 1, 1},  {1, 0, 0, 0},  {1, 0, 0, 0},
    };
    for (const auto& s : steps) {
        StepRankingScreen(0, 0, s.up, s.down);
        EXPECT_EQ(rankTables[1].cursor, s.cursor) << s.up << s.down;
        EXPECT_EQ(rankTables[1].scroll, s.scroll) << s.cursor;
    }

    Fill(2, 4);  // fewer records than rows: nothing to scroll
    shownDifficulty = 2;
    for (int i = 0; i < 6; ++i) StepRankingScreen(0, 0, 0, 1);
    EXPECT_EQ(rankTables[2].cursor, 3);
    EXPECT_EQ(rankTables[2].scroll, 0);

    Fill(3, 0);  // an empty page has its row 0 chosen
    shownDifficulty = 3;
    StepRankingScreen(0, 0, 0, 1);
    EXPECT_EQ(rankTables[3].cursor, 0);
    EXPECT_EQ(rankTables[3].scroll, 0);
}

TEST_F(RankingScreenTest, OnlyTheShownPageMoves) {
    Fill(0, 30);
    Fill(1, 30);
    StepRankingScreen(1, 0, 0, 1);  // to Easy, then one row down there
    EXPECT_EQ(rankTables[0].cursor, 1);
    EXPECT_EQ(rankTables[1].cursor, 0);
    EXPECT_EQ(rankTables[1].scroll, 0);
}

}  // namespace
