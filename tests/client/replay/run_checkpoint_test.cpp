// A checkpoint puts back the run's part of the frame state and keeps the program's own.
#include "client/replay/run_checkpoint.h"

#include <gtest/gtest.h>

#include "tests/client/players/player_fixture.h"

namespace {

using RunCheckpointFrame = PlayerWorld;

// Quitting, the debug overlay, the pacing's figure, the loop count, the notice line and whether the
// run is simulated out of sight belong to the program now, not to the moment the checkpoint was
// taken: a seek that puts back a checkpoint taken while the replay was watched stays silent.
TEST_F(RunCheckpointFrame, PutsBackTheRunAndKeepsTheProgramsOwnFields) {
    frameState.runFrames = 100;
    frameState.sceneFrames = 40;
    const RunCheckpoint watched = TakeRunCheckpoint();
    frameState.runFrames = 500;
    frameState.sceneFrames = 440;
    frameState.quitRequested = true;
    frameState.debugOverlayOn = true;
    frameState.measuredFps = 59.5;
    frameState.loopCounter = 1234;
    frameState.noticeFrames = 90;
    frameState.noticeText = "settings.ini";
    {
        const COffstageScope offstage;
        RestoreRunCheckpoint(watched);
        EXPECT_TRUE(frameState.offstageRun);
    }
    EXPECT_FALSE(frameState.offstageRun);
    EXPECT_EQ(frameState.runFrames, 100);
    EXPECT_EQ(frameState.sceneFrames, 40);
    EXPECT_TRUE(frameState.quitRequested);
    EXPECT_TRUE(frameState.debugOverlayOn);
    EXPECT_EQ(frameState.measuredFps, 59.5);
    EXPECT_EQ(frameState.loopCounter, 1234);
    EXPECT_EQ(frameState.noticeFrames, 90);
    EXPECT_EQ(frameState.noticeText, "settings.ini");
}

}  // namespace
