#include "server/status_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kit/draw/font.h"
#include "kit/draw/graphics.h"
#include "kit/draw/graphics_internal.h"
#include "kit/system/automation.h"
#include "kit/system/screenshot.h"
#include "kit/system/system.h"
#include "server/files/server_config.h"
#include "server/files/server_log.h"
#include "tests/server/server_test_fixture.h"

namespace {

using StatusWindow = ServerInProcess;

constexpr unsigned int kConsoleGrey = 128;  // the console lines' colour; the rest is white

// What the back buffer holds in a rectangle: the leftmost and rightmost columns with a channel
// brighter than dimmest (-1 when none) and the brightest channel of any pixel.
struct Ink {
    int left = -1;
    int right = -1;
    unsigned int brightest = 0;
};

Ink InkIn(int left, int top, int right, int bottom, unsigned int dimmest = 0) {
    Ink ink;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            unsigned int pixel = KitBackBuffer().Row(y)[x] & 0xFFFFFFu;
            unsigned int channel = 0;
            for (int shift : {0, 8, 16}) channel = std::max(channel, (pixel >> shift) & 0xFFu);
            ink.brightest = std::max(ink.brightest, channel);
            if (channel <= dimmest) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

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
    SetGraphMode(kStatusWindowWidth, kStatusWindowHeight, 16, 60);
    ASSERT_EQ(KitInit(), 0);
    PrepareStatusFont();
    Participants()[0].name = "鉱夫";
    Player(0);
    Frame();
    SetDrawScreen(DX_SCREEN_BACK);
    DrawStatusWindow(59.94);

    // The first participant's line, white and right-aligned in the second text row, as wide as
    // its text (the grey console lines may run beneath it on the left).
    const std::string line = ParticipantLine(0, 0);
    const int lineWidth = GetDrawStringWidth(line, static_cast<int>(line.size()));
    Ink participant = InkIn(0, 10, kStatusWindowWidth, 20, kConsoleGrey);
    EXPECT_EQ(participant.brightest, 0xFFu);
    EXPECT_NEAR(participant.left, kStatusWindowWidth - lineWidth, 2);
    EXPECT_GE(participant.right, kStatusWindowWidth - 3);
    // The count of players in the top row and the frame rate in the bottom row, both on the right.
    EXPECT_GE(InkIn(kStatusWindowWidth / 2, 0, kStatusWindowWidth, 10).right,
              kStatusWindowWidth - 3);
    EXPECT_GE(InkIn(kStatusWindowWidth / 2, 190, kStatusWindowWidth, 200).right,
              kStatusWindowWidth - 3);
    // The operator's prompt at the bottom left.
    EXPECT_EQ(InkIn(0, 190, 15, 200).brightest, 0xFFu);
    // The newest console line in grey, above the prompt.
    if (!ConsoleLines().empty()) {
        Ink console = InkIn(0, 175, kStatusWindowWidth / 2, 185);
        EXPECT_GE(console.left, 0);
        EXPECT_LE(console.brightest, kConsoleGrey);
    }
    ScreenFlip();
    std::string shot = folder + "/status.png";
    EXPECT_TRUE(SaveScreenshot(shot));
    if (const char* keep = std::getenv("TARNOX_KEEP_STATUS_SHOT"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    KitEnd();
}

}  // namespace
