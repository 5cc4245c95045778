// Scene rules of the real client, driven by scripted input and watched through screenshots and
// the iteration at which it ends.
#include <gtest/gtest.h>

#include "tests/e2e/scene_harness.h"

namespace {

using namespace scene_e2e;

// Pixels of the pause sign "ポーズ" (white at alpha 150..250 over the sky) around (400, 300).
int PauseSignPixels(const Screenshot& shot) {
    int count = 0;
    for (int y = 250; y <= 296; ++y) {
        for (int x = 300; x <= 500; ++x) {
            uint32_t p = shot.Pixel(x, y);
            count += ((p >> 16) & 0xFF) >= 140 && ((p >> 8) & 0xFF) >= 140 && (p & 0xFF) >= 140;
        }
    }
    return count;
}

TEST(SceneRules, EscapeHeld89FramesDoesNothingAndHeld90LeavesForTheTitle) {
    SceneClient client;
    std::vector<std::string> script = StartSinglePlayerRun(5);  // playing from frame 10
    // Held for frames 20..108 (89 frames), then for frames 120..209 (the 90th is 209).
    script.insert(script.end(),
                  {"20 key ESC down", "109 key ESC up", "120 key ESC down", "215 key ESC up"});
    int end = QuitFromTitle(220, 0, &script);
    ASSERT_EQ(client.Play(script, 240, {15, 108, 110, 209, 210}), 0) << client.errors;

    EXPECT_FALSE(ShowsGameTitle(client.Shot(15))) << "the run did not start";
    EXPECT_FALSE(ShowsGameTitle(client.Shot(108)));
    EXPECT_FALSE(ShowsGameTitle(client.Shot(110)));
    EXPECT_FALSE(ShowsGameTitle(client.Shot(209)));  // the 90th frame leaves after drawing
    EXPECT_TRUE(ShowsGameTitle(client.Shot(210)));
    EXPECT_TRUE(ShowsTitleMenuOnFirstItem(client.Shot(210)));
    EXPECT_EQ(client.FramesRun(), end) << "the title did not take the quit";
}

TEST(SceneRules, TheRankingOpenedFromTheTitleIgnoresPressesUntilFrame31ThenReturnsToTheTitle) {
    SceneClient client;
    // Cursor to "ランキング" and Decide at frame 11: frame 11 is the ranking's scene frame 0.
    std::vector<std::string> script = {"5 tap S",    "7 tap S", "9 tap S", "11 tap J",
                                       "41 tap J",      // scene frame 30: ignored
                                       "42 tap PGDN"};  // scene frame 31 (player 2's Dig): title
    int end = QuitFromTitle(45, 3, &script);
    ASSERT_EQ(client.Play(script, 80, {11, 41, 42}), 0) << client.errors;

    EXPECT_TRUE(ShowsRankingHeading(client.Shot(11)));
    EXPECT_TRUE(ShowsRankingHeading(client.Shot(41)));
    EXPECT_FALSE(ShowsRankingHeading(client.Shot(42)));
    EXPECT_TRUE(ShowsGameTitle(client.Shot(42)));
    EXPECT_EQ(client.FramesRun(), end);
}

TEST(SceneRules, AFocusLossPausesUntilFocusReturnsButAPlayersPauseWaitsForPause) {
    SceneClient client;
    std::vector<std::string> script = StartSinglePlayerRun(5);
    script.insert(script.end(), {"30 focus lost", "60 focus gained",              // focus pause
                                 "70 tap Q", "80 focus lost", "90 focus gained",  // player pause
                                 "100 tap Q"});
    std::vector<int> shots = {29, 31, 60, 61, 95, 100, 101};
    ASSERT_EQ(client.Play(script, 102, shots), 0) << client.errors;

    struct Expectation {
        int frame;
        bool paused;
    } expectations[] = {{29, false}, {31, true},  {60, true},  {61, false},
                        {95, true},  {100, true}, {101, false}};
    for (const Expectation& e : expectations) {
        int pixels = PauseSignPixels(client.Shot(e.frame));
        if (e.paused) {
            EXPECT_GT(pixels, 300) << "frame " << e.frame;
        } else {
            EXPECT_LT(pixels, 50) << "frame " << e.frame;
        }
    }
}

}  // namespace
