/*
 * Keeps checkpoints in a map ordered by frame and thins them as a replay grows: Due tells whether
 * the spacing grid wants a frame, Keep stores it, and AtOrBefore finds where a seek can resume.
 */
#include "client/replay/checkpoint_store.h"

#include <iterator>

bool CheckpointStore::Due(std::size_t frame) const {
    return frame % spacing_ == 0 && !byFrame_.contains(frame);
}

void CheckpointStore::Keep(std::size_t frame, RunCheckpoint checkpoint) {
    byFrame_.insert_or_assign(frame, std::move(checkpoint));
    if (byFrame_.size() <= kMaxCheckpoints) return;
    // Every other one goes: those off the doubled spacing's grid (frame 0 always stays on it).
    spacing_ *= 2;
    // The 65th checkpoint, at frame 19,200, turns a spacing of 300 into 600 and leaves 33.
    std::erase_if(byFrame_, [this](const auto& entry) { return entry.first % spacing_ != 0; });
}

const RunCheckpoint* CheckpointStore::AtOrBefore(std::size_t frame, std::size_t* at) const {
    // upper_bound finds the first checkpoint past frame, so its predecessor is the answer: with 0,
    // 300 and 600 kept, frame 450 gives 300.
    auto after = byFrame_.upper_bound(frame);
    if (after == byFrame_.begin()) return nullptr;
    const auto& [kept, checkpoint] = *std::prev(after);
    *at = kept;
    return &checkpoint;
}

void CheckpointStore::Clear() {
    spacing_ = kCheckpointFrames;
    byFrame_.clear();
}

std::size_t CheckpointStore::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& [frame, checkpoint] : byFrame_) bytes += checkpoint.Bytes();
    return bytes;
}
