#include <cstdlib>

#include "kit/draw/graphics.h"
#include "kit/system/key_input.h"
#include "kit/system/screenshot.h"
#include "tests/kit/kit_test_support.h"

namespace {

// The windowed path (a window, a renderer, the back buffer presented letterboxed into it) run on
// SDL's off-screen video driver, which needs no display: what a player would see is what the
// screenshot holds, exactly as headless.
TEST(Window, PresentsTheBackBufferAndKeepsThePictureForScreenshots) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);  // no GL start-up for a picture in memory
    KitAutomation automation;                      // not headless
    SetKitAutomation(automation);
    ChangeWindowMode(true);
    SetWindowSizeChangeEnableFlag(true, true);
    SetMainWindowText("Tarnox test");
    ASSERT_EQ(KitInit(), 0);
    EXPECT_FALSE(KitIsHeadless());
    DrawBox(100, 100, 200, 150, GetColor(10, 200, 30), true);
    int field = MakeKeyInput(10, true, false, false);
    SetActiveKeyInput(field);
    DrawKeyInputString(10, 10, field);
    EXPECT_EQ(ScreenFlip(), 0);
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GetActiveFlag(), 1);
    auto path = std::filesystem::temp_directory_path() /
                ("tarnox_window_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(SaveScreenshot(path.string()));
    KitEnd();
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_RENDER_DRIVER");

    automation.headless = true;
    SetKitAutomation(automation);
    ASSERT_EQ(KitInit(), 0);
    int picture = LoadGraph(path.string());
    ASSERT_GT(picture, 0);
    DrawGraph(0, 0, picture, false);
    EXPECT_EQ(KitBackBuffer().Row(120)[150] & 0xFFFFFF, 0x0AC81Eu);
    EXPECT_EQ(KitBackBuffer().Row(90)[150] & 0xFFFFFF, 0u);
    KitEnd();
    SetKitAutomation(KitAutomation{});
    std::filesystem::remove(path);
}

}  // namespace
