// The keys a newcomer tries in the real client's menus (Enter, Escape, BackSpace), the pause
// menu, the quit question and the volume page, driven by scripted input.
#include <gtest/gtest.h>

#include "tests/e2e/scene_harness.h"

namespace {

using namespace scene_e2e;

// The gold line under the start prompt that names the dig keys ("掘る: J / Page Down").
constexpr uint32_t kDigKeysGold = 0xFFE696;
bool ShowsDigKeysLine(const Screenshot& shot) {
    return shot.Count(kDigKeysGold, 250, 262, 550, 290) > 10;
}

TEST(SceneMenus, EnterStartsFromTheTitleAndEscapeOrBackSpaceTappedGoBackOneStep) {
    SceneClient client;
    std::vector<std::string> script = {
        "5 tap ENTER",                                     // title: はじめる -> difficulty
        "15 tap ESC",                                      // difficulty -> title
        "25 tap S",       "27 tap S",     "29 tap ENTER",  // 設定
        "31 tap ENTER",                                    // its keyboard page
        "41 key 14 down", "42 key 14 up",                  // BackSpace: the page -> its menu
        "51 tap ESC",                                      // the menu -> title, on 設定
    };
    int end = QuitFromTitle(60, 2, &script);
    ASSERT_EQ(client.Play(script, 120, {10, 20}), 0) << client.errors;

    EXPECT_TRUE(ShowsDigKeysLine(client.Shot(10))) << "Enter did not reach the difficulty screen";
    EXPECT_FALSE(ShowsDigKeysLine(client.Shot(20)));
    EXPECT_TRUE(ShowsGameTitle(client.Shot(20)));
    // Only a title with its cursor on 設定, after the settings were left one step at a time,
    // takes the quit.
    EXPECT_EQ(client.FramesRun(), end);
}

TEST(SceneMenus, PauseMenusToTitleAsksFirstThenLeavesWithoutRecordingTheRun) {
    SceneClient client;
    std::vector<std::string> script = StartSinglePlayerRun(5);  // playing from frame 10
    script.insert(script.end(), {
                                    "60 tap ESC",  // the pause menu
                                    "66 tap S",
                                    "68 tap S",
                                    "70 tap S",
                                    "72 tap ENTER",  // タイトルへ: the question, on いいえ
                                    "76 tap ENTER",  // いいえ: still paused in the menu
                                    "80 tap ENTER",  // asked again
                                    "84 tap A",      // はい
                                    "86 tap ENTER",
                                });
    int end = QuitFromTitle(100, 0, &script);
    ASSERT_EQ(client.Play(script, 160, {65, 78, 90}), 0) << client.errors;

    EXPECT_FALSE(ShowsGameTitle(client.Shot(65)));
    EXPECT_FALSE(ShowsGameTitle(client.Shot(78))) << "いいえ must not leave";
    EXPECT_TRUE(ShowsTitleMenuOnFirstItem(client.Shot(90)));
    EXPECT_EQ(client.FramesRun(), end);
    EXPECT_EQ(ReadText(client.Path("save/ranking_111_1.dat")), "") << "the run was recorded";
}

TEST(SceneMenus, TheQuitQuestionKeepsTheGameOnNoAndBackAndEndsItOnYes) {
    SceneClient client;
    std::vector<std::string> script = {"5 tap W",  "7 tap J",     // 終了: asked
                                       "9 tap J",                 // いいえ
                                       "11 tap J", "13 tap ESC",  // asked, then back: no
                                       "15 tap J", "17 tap D",   "19 tap ENTER"};
    ASSERT_EQ(client.Play(script, 60), 0) << client.errors;
    EXPECT_EQ(client.FramesRun(), 19);
}

TEST(SceneMenus, TheVolumePageWritesTheSettingsFileAndADamagedOneIsDefaultedAndRewritten) {
    SceneClient client;
    client.WriteFile("save/settings.ini",
                     "music=eleven\neffects=-1\nfullscreen=1\nscaling=integer\nlater=kept?\n");
    std::vector<std::string> script = {
        "5 tap S",     "7 tap S",       "9 tap ENTER",                   // 設定
        "11 tap S",    "13 tap S",      "15 tap S",     "17 tap ENTER",  // 音量
        "19 tap A",    "21 tap A",      "23 tap A",                      // music 7
        "25 tap S",    "27 key A down", "110 key A up",                  // effects held down to 0
        "112 tap D",                                                     // effects 1
        "114 tap ESC",                                                   // back: written
    };
    // The damaged values are put right at start-up, before any menu is seen.
    ASSERT_EQ(client.Play({}, 2, {}, {"--frames", "2"}), 0) << client.errors;
    EXPECT_EQ(ReadText(client.Path("save/settings.ini")),
              "music=10\neffects=10\nfullscreen=1\nscaling=integer\n");

    ASSERT_EQ(client.Play(script, 130), 0) << client.errors;
    EXPECT_EQ(ReadText(client.Path("save/settings.ini")),
              "music=7\neffects=1\nfullscreen=1\nscaling=integer\n");
    EXPECT_FALSE(fs::exists(client.Path("save/settings.ini.tmp")));
}

}  // namespace
