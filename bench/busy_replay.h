#pragma once
// A replay of four players whose actions change as a busy player's do (long holds of Down and
// Dig, walks, jumps every second or so, a bomb now and then), for the replay benchmarks.
#include <algorithm>
#include <random>

#include "client/replay/replay_format.h"
#include "common/frame_pacing.h"

namespace bench {

inline constexpr int kTenMinutes = 10 * 60 * kFramesPerSecond;

enum { Up, Down, Left, Right, Jump, Dig, Bomb };

// How long an action is held and how long it rests, in frames.
struct Rhythm {
    int action;
    int holdLow, holdHigh;
    int restLow, restHigh;
};
inline constexpr Rhythm kRhythms[] = {
    {Down, 30, 240, 10, 120}, {Dig, 20, 300, 5, 60}, {Left, 8, 60, 30, 200},
    {Right, 8, 60, 30, 200},  {Jump, 4, 14, 20, 90}, {Bomb, 2, 5, 300, 1200},
    {Up, 5, 30, 200, 900},
};

inline Replay BusyReplay(int frames, const Rhythm* rhythms = kRhythms,
                         int rhythmCount = static_cast<int>(std::size(kRhythms))) {
    std::mt19937 random(20261216);
    auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    Replay replay;
    replay.version = "1.1.1.0";
    replay.deviceKinds = {1, 1, 2, 2};
    replay.joinFrames = {0, 0, 0, 0};
    replay.seedState.assign(625, 0);
    for (std::uint32_t& word : replay.seedState) word = random();
    replay.seedState.back() = 624;
    replay.frames.resize(frames);
    for (int slot = 0; slot < kReplaySlots; ++slot) {
        for (int r = 0; r < rhythmCount; ++r) {
            const Rhythm& rhythm = rhythms[r];
            int frame = between(0, rhythm.restHigh);
            while (frame < frames) {
                const int end = std::min(frames, frame + between(rhythm.holdLow, rhythm.holdHigh));
                replay.frames[frame].pressed[slot] |= 1u << rhythm.action;
                for (int f = frame; f < end; ++f)
                    replay.frames[f].held[slot] |= 1u << rhythm.action;
                frame = end + between(rhythm.restLow, rhythm.restHigh);
            }
        }
    }
    return replay;
}

}  // namespace bench
