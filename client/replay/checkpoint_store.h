#pragma once
#include <cstddef>
#include <map>

#include "client/replay/run_checkpoint.h"
// The checkpoints a replay being watched keeps, by the frame they come before: one every
// spacing frames, the spacing starting at five seconds. When one more would pass kMaxCheckpoints,
// every other checkpoint goes and the spacing doubles, so a replay of any length holds at most
// kMaxCheckpoints (a ten-hour one would otherwise hold 7,200 of some 100 KB each), and a seek
// into a part already seen simulates at most spacing frames again.

// Five seconds at 60 frames a second: the spacing of a replay's first minutes.
constexpr std::size_t kCheckpointFrames = 300;
// The count a replay never passes: an hour's replay keeps its checkpoints some eighty seconds
// apart, a ten-hour one some ten minutes apart (38,400 frames, simulated again in well under a
// second: bench/replay_seek_bench.cpp).
constexpr std::size_t kMaxCheckpoints = 64;

class CheckpointStore {
  public:
    // Whether a checkpoint of the moment before frame is wanted and not yet kept.
    bool Due(std::size_t frame) const;
    void Keep(std::size_t frame, RunCheckpoint checkpoint);
    // The latest checkpoint at or before frame and its frame; nullptr when there is none.
    const RunCheckpoint* AtOrBefore(std::size_t frame, std::size_t* at) const;
    void Clear();

    std::size_t Count() const { return byFrame_.size(); }
    std::size_t Spacing() const { return spacing_; }
    // The bytes every checkpoint holds, for the memory figures.
    std::size_t Bytes() const;

  private:
    std::size_t spacing_ = kCheckpointFrames;
    std::map<std::size_t, RunCheckpoint> byFrame_;
};
