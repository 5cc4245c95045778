#include "server/status_window.h"

#include <gtest/gtest.h>

#include "kit/draw/graphics.h"
#include "kit/system/automation.h"
#include "kit/system/screenshot.h"
#include "kit/system/system.h"
#include "server/files/server_config.h"
#include "tests/server/server_test_fixture.h"

namespace {

using StatusWindow = ServerInProcess;

TEST_F(StatusWindow, FreeSlotsBeyondTheJoinLimitAreBlank) {
    Frame("maxjoin 3");
    Participants()[0].name = "Ann";
    Player(0).ping = 42;
    EXPECT_EQ(ParticipantLine(0, 0), "1P: Ann (42)");
    Participants()[0].isOperator = true;
    EXPECT_EQ(ParticipantLine(0, 0), "1P: Ann (42) [OP]");
    EXPECT_EQ(ParticipantLine(1, 0), "2P: (none)");
    EXPECT_EQ(ParticipantLine(2, 1), "3P: (none)");
    EXPECT_EQ(ParticipantLine(3, 2), "");
    EXPECT_EQ(ParticipantLine(7, 6), "");
}

TEST_F(StatusWindow, DrawsIntoTheHeadlessBackBuffer) {
    KitAutomation automation;
    automation.headless = true;
    SetKitAutomation(automation);
    SetGraphMode(StatusWindowWidth, StatusWindowHeight, 16, 60);
    ASSERT_EQ(KitInit(), 0);
    PrepareStatusFont();
    Participants()[0].name = "鉱夫";
    Player(0);
    Frame();
    SetDrawScreen(DX_SCREEN_BACK);
    DrawStatusWindow(59.94);
    ScreenFlip();
    std::string shot = folder + "/status.png";
    EXPECT_TRUE(SaveScreenshot(shot));
    if (const char* keep = std::getenv("TARNOX_KEEP_STATUS_SHOT"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    KitEnd();
}

}  // namespace
