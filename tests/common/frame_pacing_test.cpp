#include "common/frame_pacing.h"

#include <gtest/gtest.h>

#include <utility>

#include "kit/core/clock.h"

namespace {
// Drives the pacing with the virtual clock: each frame's work costs workSteps sixtieths of a
// second, so a step of one frame runs exactly on time.
class PacingTest : public ::testing::Test {
  protected:
    void SetUp() override { UseVirtualClock(true); }
    void TearDown() override { UseVirtualClock(false); }
    FramePacing pacing;
};

TEST_F(PacingTest, LateFramesSkipDrawingButTheSeventhIsDrawn) {
    pacing.sleepAllowed = true;
    PaceFrame(pacing);  // first frame ever: nothing to wait for
    std::vector<int> skips;
    for (int frame = 0; frame < 14; ++frame) {
        // Two frames of time pass per frame: always late, never a sleep.
        AdvanceVirtualClock();
        AdvanceVirtualClock();
        PaceFrame(pacing);
        skips.push_back(pacing.skipCount);
    }
    EXPECT_EQ(skips, (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6, 0}));
}

TEST_F(PacingTest, FastFramesSleepUpToTheCycleAndAreAllDrawn) {
    pacing.sleepAllowed = true;
    PaceFrame(pacing);
    Millis cycleStart = pacing.cycleStart;
    for (int frame = 1; frame < 60; ++frame) {
        PaceFrame(pacing);  // no work time at all: the pacing sleeps the whole frame
        EXPECT_EQ(pacing.skipCount, 0);
        EXPECT_EQ(GetNowCount(), cycleStart + (frame * 1000 + 59) / 60);
    }
    EXPECT_EQ(pacing.cycleIndex, 0);
    // The next cycle begins exactly 1000 ms after the first.
    PaceFrame(pacing);
    EXPECT_EQ(pacing.cycleStart, cycleStart + 1000);
}

TEST_F(PacingTest, MeasuresTheRateOverTheLast120Frames) {
    pacing.sleepAllowed = false;
    for (int frame = 0; frame < 300; ++frame) {
        AdvanceVirtualClock();
        PaceFrame(pacing);
    }
    EXPECT_NEAR(pacing.measuredFps, 60.0, 0.01);
    // Refreshed only when the cycle index is a multiple of 15.
    double before = pacing.measuredFps;
    for (int i = 0; i < 5; ++i) AdvanceVirtualClock();
    PaceFrame(pacing);
    if (pacing.cycleIndex % 15 != 0) {
        EXPECT_EQ(pacing.measuredFps, before);
    }
}

TEST_F(PacingTest, NoPacingNeverSkips) {
    pacing.sleepAllowed = false;
    PaceFrame(pacing);
    for (int i = 0; i < 10; ++i) {
        for (int k = 0; k < 5; ++k) AdvanceVirtualClock();
        PaceFrame(pacing);
        EXPECT_EQ(pacing.skipCount, 0);
    }
}

// Minutes are not wrapped into hours: a replay bar and a run summary read "75:00", not "1:15:00".
TEST(FramesAsClock, ShowsMinutesAndTwoDigitSeconds) {
    const std::pair<long long, const char*> cases[] = {{0, "0:00"},       {59, "0:00"},
                                                       {60, "0:01"},      {60 * 59, "0:59"},
                                                       {60 * 60, "1:00"}, {60 * 4500, "75:00"}};
    for (const auto& [frames, text] : cases) EXPECT_EQ(FramesAsClock(frames), text) << frames;
}

}  // namespace
