#include "client/app/replay_seek.h"

#include <algorithm>

#include "client/app/replay_verify.h"
#include "client/base/frame_state.h"
#include "client/input/input.h"

bool StartReplayCursor(ReplayCursor* cursor, const Replay& replay) {
    cursor->replay = &replay;
    cursor->next = 0;
    cursor->checkpoints.Clear();
    return BeginReplaySimulation(replay);
}

void StepReplayCursor(ReplayCursor* cursor, bool draw) {
    if (cursor->next >= cursor->replay->frames.size()) return;
    if (cursor->checkpoints.Due(cursor->next))
        cursor->checkpoints.Keep(cursor->next, TakeRunCheckpoint());
    const auto keys = keyHold;
    const auto pads = padHold;
    keyHold.fill(0);
    for (auto& pad : padHold) pad.fill(0);
    StepReplayFrame(*cursor->replay, cursor->next++, draw);
    keyHold = keys;
    padHold = pads;
}

void SeekReplayCursor(ReplayCursor* cursor, std::size_t target) {
    // The frames skipped are not watched: a burst of all their sounds at once would only be noise.
    const COffstageScope offstage;
    target = std::min(target, cursor->replay->frames.size());
    // The latest checkpoint at or before the target; put back when the run is past the target
    // or further from it than the checkpoint is.
    std::size_t frame = 0;
    const RunCheckpoint* checkpoint = cursor->checkpoints.AtOrBefore(target, &frame);
    if (checkpoint && (cursor->next > target || cursor->next < frame)) {
        RestoreRunCheckpoint(*checkpoint);
        cursor->next = frame;
    }
    while (cursor->next < target) StepReplayCursor(cursor, false);
}
