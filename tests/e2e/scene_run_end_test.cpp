// How a single-player run's end leads on: every finished run reaches its ranking once.
#include <gtest/gtest.h>

#include "tests/e2e/scene_harness.h"

namespace {

using namespace scene_e2e;

// Title, Normal -> Hard -> Expert, and a join at frame 14 without digging: the player stands on
// the surface until the drain defeats it. The defeat screen counts its frames from kDefeatStart
// and records the run on its frame 1.
constexpr int kJoinFrame = 14;
constexpr int kDefeatStart = 3200;
constexpr int kRankingStart = kDefeatStart + 91;
const std::vector<std::string> kExpertRunWithoutDigging = {"5 tap J", "8 tap D", "10 tap D",
                                                           "14 tap J"};
constexpr const char* kExpertRanking = "save/ranking_111_3.dat";
constexpr const char* kRecordOfNoDigging = "1<>-1<>0<>0<>0<>\n";

TEST(SceneRunEnd, ARunStartedAfterEscapeToTheTitleIsRecordedToo) {
    SceneClient client;
    std::vector<std::string> script = kExpertRunWithoutDigging;
    // Escape held for 90 frames from the defeat's frame 11 leaves for the title at frame 100.
    const int titleFrame = kDefeatStart + 101;
    script.insert(script.end(), {std::to_string(kDefeatStart + 11) + " key ESC down",
                                 std::to_string(titleFrame + 2) + " key ESC up",
                                 std::to_string(titleFrame + 5) + " tap J",  // はじめる
                                 std::to_string(titleFrame + 5 + kJoinFrame - 5) + " tap J"});
    // The second run joins at titleFrame + 14 and is defeated as long after as the first.
    const int secondDefeat = titleFrame + 5 + kDefeatStart - 5;
    ASSERT_EQ(client.Play(script, secondDefeat + 5, {titleFrame}, {"--draw-only-screenshots"}), 0)
        << client.errors;
    EXPECT_TRUE(ShowsTitleMenuOnFirstItem(client.Shot(titleFrame)));
    EXPECT_EQ(ReadText(client.Path(kExpertRanking)),
              std::string(kRecordOfNoDigging) + kRecordOfNoDigging);
}

}  // namespace
