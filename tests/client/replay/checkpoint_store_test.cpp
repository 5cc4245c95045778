// The checkpoints of a replay being watched stay few however long the replay: a ten-hour replay
// walked through keeps no more than the cap, with a spacing that doubles, and every frame still
// has a checkpoint at most one spacing before it.
#include "client/replay/checkpoint_store.h"

#include <gtest/gtest.h>

#include "common/frame_pacing.h"

namespace {

constexpr std::size_t kTenHours = 10 * 60 * 60 * kFramesPerSecond;

// A checkpoint that holds about as much as a real one of a dug map does.
RunCheckpoint CheckpointOfSize(std::size_t packedBytes) {
    RunCheckpoint checkpoint;
    checkpoint.packedCells.assign(packedBytes, 'x');
    return checkpoint;
}

TEST(CheckpointStore, ATenHourReplayKeepsABoundedCountAndEveryFrameCovered) {
    CheckpointStore store;
    constexpr std::size_t kPackedBytes = 100 * 1024;
    std::size_t largestCount = 0;
    for (std::size_t frame = 0; frame < kTenHours; ++frame) {
        if (!store.Due(frame)) continue;
        store.Keep(frame, CheckpointOfSize(kPackedBytes));
        largestCount = std::max(largestCount, store.Count());
    }
    EXPECT_LE(largestCount, kMaxCheckpoints);
    EXPECT_LE(store.Bytes(), kMaxCheckpoints * (sizeof(RunCheckpoint) + kPackedBytes));
    // Doubled from five seconds as often as the cap asks: 57 checkpoints ten minutes apart, where
    // five minutes apart would be 113.
    EXPECT_EQ(store.Spacing(), 128 * kCheckpointFrames);
    for (std::size_t target : {std::size_t{0}, std::size_t{1}, kTenHours / 3, kTenHours - 1}) {
        std::size_t at = kTenHours;
        ASSERT_NE(store.AtOrBefore(target, &at), nullptr) << target;
        EXPECT_LE(at, target);
        EXPECT_LT(target - at, store.Spacing()) << target;
    }
}

// A short replay keeps its five-second spacing; a checkpoint already kept is not due again, and
// clearing starts over.
TEST(CheckpointStore, AShortReplayKeepsEveryFiveSeconds) {
    CheckpointStore store;
    for (std::size_t frame = 0; frame <= 10 * kCheckpointFrames; ++frame) {
        if (store.Due(frame)) store.Keep(frame, RunCheckpoint{});
    }
    EXPECT_EQ(store.Count(), 11u);
    EXPECT_EQ(store.Spacing(), kCheckpointFrames);
    EXPECT_FALSE(store.Due(5 * kCheckpointFrames));
    EXPECT_FALSE(store.Due(5 * kCheckpointFrames + 1));
    std::size_t at = 0;
    ASSERT_NE(store.AtOrBefore(5 * kCheckpointFrames - 1, &at), nullptr);
    EXPECT_EQ(at, 4 * kCheckpointFrames);
    store.Clear();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(store.AtOrBefore(kCheckpointFrames, &at), nullptr);
}

}  // namespace
