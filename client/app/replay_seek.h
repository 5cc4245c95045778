#pragma once
#include <cstddef>
#include <map>

#include "client/replay/replay_format.h"
#include "client/replay/run_checkpoint.h"
// A replay being simulated at some frame, with the checkpoints taken on the way: every five
// seconds of replay time a checkpoint of the whole run is kept, so a seek puts back the nearest
// one at or before its target and simulates only the frames after it, without drawing.

// Five seconds at 60 frames a second: at most this many frames are simulated again for a seek
// into a part already seen.
constexpr std::size_t kCheckpointFrames = 300;

struct ReplayCursor {
    const Replay* replay = nullptr;
    std::size_t next = 0;                              // frames simulated so far
    std::map<std::size_t, RunCheckpoint> checkpoints;  // by the frame they come before
};

// Resets the run to the replay's start; false when its generator state is damaged. The replay
// must outlive the cursor's use.
bool StartReplayCursor(ReplayCursor* cursor, const Replay& replay);
// Simulates the next frame (drawn or not), keeping a checkpoint first when one is due. The
// person's keys and pads read as untouched meanwhile: they are the viewer's, not the run's.
void StepReplayCursor(ReplayCursor* cursor, bool draw);
// Brings the run to the moment before frame target (clamped to the replay).
void SeekReplayCursor(ReplayCursor* cursor, std::size_t target);
// The bytes every checkpoint of the cursor holds.
std::size_t CheckpointBytes(const ReplayCursor& cursor);
