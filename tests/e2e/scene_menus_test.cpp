// The keys a newcomer tries in the real client's menus (Enter, Escape, BackSpace), the pause
// menu, the quit question and the volume page, driven by scripted input.
#include <gtest/gtest.h>

#include <algorithm>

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
                                    "64 tap S",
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

namespace {

// White text in the notice line, at the top of the screen over the menus.
int NoticePixels(const Screenshot& shot) {
    return shot.Count(kWhite, 200, 28, 600, 52);
}

TEST(SceneWindowKeys, F12SaysTheScreenshotIsSavedAndAltEnterOrF11SwitchFullScreenForNextTime) {
    SceneClient client;
    std::vector<std::string> script = {
        "5 tap F12",                                       // a screenshot, and the notice
        "10 key 56 down", "11 tap ENTER", "13 key 56 up",  // Alt+Enter: full screen, not Decide
    };
    int end = QuitFromTitle(200, 0, &script);
    ASSERT_EQ(client.Play(script, 260, {4, 8, 190}), 0) << client.errors;
    EXPECT_EQ(client.FramesRun(), end) << "the Enter of Alt+Enter chose a title item";
    EXPECT_EQ(NoticePixels(client.Shot(4)), 0);
    EXPECT_GT(NoticePixels(client.Shot(8)), 100) << "no notice after F12";
    EXPECT_EQ(NoticePixels(client.Shot(190)), 0) << "the notice stayed";
    EXPECT_FALSE(fs::is_empty(client.Path("screenshots")));
    EXPECT_NE(ReadText(client.Path("save/settings.ini")).find("fullscreen=1\n"), std::string::npos);

    ASSERT_EQ(client.Play({"3 tap F11"}, 6), 0) << client.errors;
    EXPECT_NE(ReadText(client.Path("save/settings.ini")).find("fullscreen=0\n"), std::string::npos);
}

// Pixels in the box whose channels pass the test.
template <typename Test>
int CountWhere(const Screenshot& shot, int left, int top, int right, int bottom, Test test) {
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            uint32_t p = shot.Pixel(x, y);
            count += test((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    }
    return count;
}

TEST(SceneHud, TheHealthNumberHasADarkOutlineOverItsGreenGauge) {
    SceneClient client;
    ASSERT_EQ(client.Play(StartSinglePlayerRun(5), 62, {60}), 0) << client.errors;
    const Screenshot shot = client.Shot(60);
    // "100 / 100" over player 1's gauge: bright green strokes, each with a near-black rim that
    // the green of the bar cannot swallow.
    auto green = [](int r, int g, int b) { return g > 200 && r < 120 && b < 120; };
    auto dark = [](int r, int g, int b) { return std::max({r, g, b}) < 48; };
    EXPECT_GT(CountWhere(shot, 60, 90, 140, 108, green), 100);
    EXPECT_GT(CountWhere(shot, 60, 90, 140, 108, dark), 150) << "the number has no dark outline";
}

}  // namespace
