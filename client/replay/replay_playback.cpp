/*
 * Swaps a replay's device kinds into the input slots and points the input code at a table of
 * counters, which UseReplayFrame overwrites from the bit masks of one recorded frame.
 * StartReplayInput has to come before the frames and StopReplayInput after them: the saved kinds
 * and the playing flag link the two.
 */
#include "client/replay/replay_playback.h"

#include <algorithm>

#include "client/input/input.h"
#include "client/world/map_draw.h"

namespace {

// Counters the recorded bits stand for: every rule asks only pressed (1) or held (not 0).
constexpr int kPressedCounter = 1;
constexpr int kHeldCounter = 2;

ReplayedCounters counters{};
std::uint8_t events = 0;
std::array<int, kDeviceSlots> devicesKinds{};
bool playing = false;

}  // namespace

void StartReplayInput(const Replay& replay) {
    for (int slot = 0; slot < kDeviceSlots; ++slot) {
        // Saved on the first start only: starting again while playing would store the last
        // replay's kinds as the real ones.
        if (!playing) devicesKinds[slot] = DeviceOf(slot)->kind;
        DeviceOf(slot)->kind = replay.deviceKinds[slot];
    }
    map.difficulty = replay.startDifficulty;
    counters = {};
    events = 0;
    playing = true;
    UseReplayedActions(&counters);
}

void UseReplayFrame(const ReplayFrame& frame) {
    for (int slot = 0; slot < kReplaySlots; ++slot) {
        for (int action = 0; action < kReplayActions; ++action) {
            const auto bit = static_cast<std::uint8_t>(1u << action);
            // Pressed is tested first because a fresh press is recorded in both masks. With held
            // 0b101 and pressed 0b100, action 2 reads 1 and action 0 reads 2.
            counters[slot][action] = (frame.pressed[slot] & bit) != 0 ? kPressedCounter
                                     : (frame.held[slot] & bit) != 0  ? kHeldCounter
                                                                      : 0;
        }
    }
    events = frame.events;
}

bool ReplayFrameEnterJoin() {
    return playing && (events & kReplayEventEnterJoin) != 0;
}

void StopReplayInput() {
    if (!playing) return;
    for (int slot = 0; slot < kDeviceSlots; ++slot) DeviceOf(slot)->kind = devicesKinds[slot];
    UseReplayedActions(nullptr);
    playing = false;
}

std::size_t FirstPlayFrame(const Replay& replay) {
    std::size_t first = replay.frames.size();
    for (const std::int32_t frame : replay.joinFrames) {
        // A negative entry means the slot never joined.
        if (frame >= 0) first = std::min(first, static_cast<std::size_t>(frame));
    }
    return first < replay.frames.size() ? first : 0;
}
