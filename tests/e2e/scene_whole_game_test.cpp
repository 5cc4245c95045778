// A whole single-player game on Easy, as a player would play it: from the title through a run that
// ends in defeat, to the ranking page with the new record marked, and back to the difficulty
// screen. Only the pictures that are checked are drawn, so the twelve thousand frames stay quick.
#include <gtest/gtest.h>

#include "tests/e2e/scene_harness.h"

namespace {

using namespace scene_e2e;

// With seed 1 the player digs straight down while J is held, then stands in its shaft until the
// depth drain defeats it at iteration 12293; the defeat screen counts its frames from there.
constexpr int kWholeGameDefeatStart = 12293;
constexpr int kDefeatFrame90 = kWholeGameDefeatStart + 90;
constexpr int kWholeGameRankingStart = kWholeGameDefeatStart + 91;

TEST(SceneWholeGame, EasyRunFromTheTitleToTheRankingAndBackToTheDifficultyScreen) {
    SceneClient client;
    std::vector<std::string> script = {
        "5 tap J",        // title: はじめる
        "8 tap A",        // difficulty: Normal -> Easy
        "12 key J down",  // join, then keep digging
        "3000 key J up",
        std::to_string(kDefeatFrame90) + " tap J",             // too early: ignored
        std::to_string(kWholeGameRankingStart) + " tap PGDN",  // the second key set's Dig moves on
        std::to_string(kWholeGameRankingStart + 31) + " tap J",  // ranking, after frame 30: restart
    };
    const int shotDefeat = kDefeatFrame90;
    const int shotRanking = kWholeGameRankingStart + 20;
    const int shotDifficulty = kWholeGameRankingStart + 40;
    ASSERT_EQ(client.Play(script, shotDifficulty + 1, {shotDefeat, shotRanking, shotDifficulty},
                          {"--draw-only-screenshots"}),
              0)
        << client.errors;
    EXPECT_EQ(client.FramesRun(), shotDifficulty + 1);

    EXPECT_FALSE(ShowsRankingHeading(client.Shot(shotDefeat))) << "Dig at frame 90 moved on";
    Screenshot ranking = client.Shot(shotRanking);
    EXPECT_TRUE(ShowsRankingHeading(ranking));
    EXPECT_GT(ranking.Count(kYellow, 0, 0, 120, 599), 50) << "!NEW! beside the recorded row";
    Screenshot difficulty = client.Shot(shotDifficulty);
    EXPECT_TRUE(ShowsGameTitle(difficulty));
    EXPECT_FALSE(ShowsTitleMenuOnFirstItem(difficulty)) << "the difficulty screen, not the title";

    // One player, 75 m (row 74), copper pick and armour, the run's length in frames.
    EXPECT_EQ(ReadText(client.Path("save/ranking_111_0.dat")), "1<>74<>2<>2<>12252<>\n");
}

}  // namespace
