// Browsing the ranking pages and scrolling with auto-repeat.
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

TEST_F(RankingScreenTest, HoldingDownScrollsOnFramesOneFiveNine) {
    Fill(1, 30);
    std::vector<int> moved;
    for (int hold = 1; hold <= 12; ++hold) {
        int before = rankTables[1].scroll;
        StepRankingScreen(0, 0, 0, hold);
        if (rankTables[1].scroll != before) moved.push_back(hold);
    }
    EXPECT_EQ(moved, (std::vector<int>{1, 5, 9}));
}

TEST_F(RankingScreenTest, ScrollingStopsAtBothEnds) {
    Fill(1, 12);
    for (int i = 0; i < 5; ++i) StepRankingScreen(0, 0, 0, 1);
    EXPECT_EQ(rankTables[1].scroll, 2);  // 12 records, 10 rows shown
    for (int i = 0; i < 5; ++i) StepRankingScreen(0, 0, 1, 0);
    EXPECT_EQ(rankTables[1].scroll, 0);

    Fill(2, 4);  // fewer records than rows: nothing to scroll
    shownDifficulty = 2;
    StepRankingScreen(0, 0, 0, 1);
    EXPECT_EQ(rankTables[2].scroll, 0);
}

TEST_F(RankingScreenTest, OnlyTheShownPageScrolls) {
    Fill(0, 30);
    Fill(1, 30);
    StepRankingScreen(1, 0, 0, 1);  // to Easy, then one row down there
    EXPECT_EQ(rankTables[0].scroll, 1);
    EXPECT_EQ(rankTables[1].scroll, 0);
}

}  // namespace
