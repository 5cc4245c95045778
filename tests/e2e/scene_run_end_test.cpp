// How a single-player run's end leads on: every finished run reaches its ranking once, and the
// ranking after a run leads to a new one, also for a player who never dug.
#include <gtest/gtest.h>

#include "tests/e2e/scene_harness.h"

namespace {

using namespace scene_e2e;

// Title, Normal -> Hard -> Expert, and a join at frame 14 without digging: the player stands on
// the surface until the drain defeats it. The defeat screen counts its frames from
// kRunEndDefeatStart and records the run on its frame 1.
constexpr int kJoinFrame = 14;
constexpr int kRunEndDefeatStart = 3200;
constexpr int kRunEndRankingStart = kRunEndDefeatStart + 91;
const std::vector<std::string> kExpertRunWithoutDigging = {"5 tap J", "8 tap D", "10 tap D",
                                                           "14 tap J"};
constexpr const char* kExpertRanking = "save/ranking_111_3.dat";
constexpr const char* kRecordOfNoDigging = "1<>-1<>0<>0<>0<>\n";

TEST(SceneRunEnd, TheRankingAfterARunWithoutDiggingLeadsToANewRun) {
    SceneClient client;
    std::vector<std::string> script = kExpertRunWithoutDigging;
    script.insert(script.end(),
                  {
                      std::to_string(kRunEndRankingStart) + " tap J",       // to the ranking
                      std::to_string(kRunEndRankingStart + 31) + " tap J",  // on
                      std::to_string(kRunEndRankingStart + 45) + " tap J",  // join again
                  });
    const int shotDifficulty = kRunEndRankingStart + 40;
    const int shotPlay = kRunEndRankingStart + 55;
    ASSERT_EQ(
        client.Play(script, shotPlay + 1, {kRunEndRankingStart + 20, shotDifficulty, shotPlay},
                    {"--draw-only-screenshots"}),
        0)
        << client.errors;

    EXPECT_TRUE(ShowsRankingHeading(client.Shot(kRunEndRankingStart + 20)));
    Screenshot difficulty = client.Shot(shotDifficulty);
    EXPECT_TRUE(ShowsGameTitle(difficulty));
    EXPECT_FALSE(ShowsTitleMenuOnFirstItem(difficulty)) << "the difficulty screen, not the title";
    EXPECT_FALSE(ShowsGameTitle(client.Shot(shotPlay))) << "Dig on the difficulty screen plays";
    EXPECT_EQ(ReadText(client.Path(kExpertRanking)), kRecordOfNoDigging);
}

TEST(SceneRunEnd, ARunStartedAfterEscapeToTheTitleIsRecordedToo) {
    SceneClient client;
    std::vector<std::string> script = kExpertRunWithoutDigging;
    // Escape held for 90 frames from the defeat's frame 11 leaves for the title at frame 100.
    const int titleFrame = kRunEndDefeatStart + 101;
    script.insert(script.end(), {std::to_string(kRunEndDefeatStart + 11) + " key ESC down",
                                 std::to_string(titleFrame + 2) + " key ESC up",
                                 std::to_string(titleFrame + 5) + " tap J",  // はじめる
                                 std::to_string(titleFrame + 5 + kJoinFrame - 5) + " tap J"});
    // The second run joins at titleFrame + 14 and is defeated as long after as the first.
    const int secondDefeat = titleFrame + 5 + kRunEndDefeatStart - 5;
    ASSERT_EQ(client.Play(script, secondDefeat + 5, {titleFrame}, {"--draw-only-screenshots"}), 0)
        << client.errors;
    EXPECT_TRUE(ShowsTitleMenuOnFirstItem(client.Shot(titleFrame)));
    EXPECT_EQ(ReadText(client.Path(kExpertRanking)),
              std::string(kRecordOfNoDigging) + kRecordOfNoDigging);
}

}  // namespace
