#pragma once
#include <cstddef>

#include "client/replay/checkpoint_store.h"
#include "client/replay/replay_format.h"
// A replay being simulated at some frame, with the checkpoints taken on the way (a bounded
// number, client/replay/checkpoint_store.h): a seek puts back the nearest one at or before its
// target and simulates only the frames after it, without drawing.

struct ReplayCursor {
    const Replay* replay = nullptr;
    std::size_t next = 0;  // frames simulated so far
    CheckpointStore checkpoints;
};

// Resets the run to the replay's start; false when its generator state is damaged. The replay
// must outlive the cursor's use.
bool StartReplayCursor(ReplayCursor* cursor, const Replay& replay);
// Simulates the next frame (drawn or not), keeping a checkpoint first when one is due. The
// person's keys and pads read as untouched meanwhile: they are the viewer's, not the run's.
void StepReplayCursor(ReplayCursor* cursor, bool draw);
// Brings the run to the moment before frame target (clamped to the replay).
void SeekReplayCursor(ReplayCursor* cursor, std::size_t target);
