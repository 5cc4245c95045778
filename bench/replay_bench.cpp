// A replay's size and its file's cost: ten minutes of four players, whose actions change as a
// busy player's do (long holds of Down and Dig, walks, jumps every second or so, a bomb now and
// then), written and read back. The size goal is 64 KB: the counter goal_ratio is the file's
// size over 64 KB and must stay below 1.
#include <benchmark/benchmark.h>

#include <random>

#include "client/replay/replay_format.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kTenMinutes = 10 * 60 * kFramesPerSecond;
constexpr double kGoalBytes = 64 * 1024;

enum { Up, Down, Left, Right, Jump, Dig, Bomb };

// How long an action is held and how long it rests, in frames.
struct Rhythm {
    int action;
    int holdLow, holdHigh;
    int restLow, restHigh;
};
constexpr Rhythm kRhythms[] = {
    {Down, 30, 240, 10, 120}, {Dig, 20, 300, 5, 60}, {Left, 8, 60, 30, 200},
    {Right, 8, 60, 30, 200},  {Jump, 4, 14, 20, 90}, {Bomb, 2, 5, 300, 1200},
    {Up, 5, 30, 200, 900},
};

Replay BusyReplay(int frames) {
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
        for (const Rhythm& rhythm : kRhythms) {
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

void BM_ReplayTenMinutesFourPlayersWrite(benchmark::State& state) {
    const Replay replay = BusyReplay(kTenMinutes);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = EncodeReplay(replay);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["goal_ratio"] = static_cast<double>(bytes) / kGoalBytes;
    state.counters["raw_stream_bytes"] =
        static_cast<double>(EncodeReplayFrames(replay.frames).size());
}
BENCHMARK(BM_ReplayTenMinutesFourPlayersWrite)->Unit(benchmark::kMillisecond);

void BM_ReplayTenMinutesFourPlayersRead(benchmark::State& state) {
    const std::string file = EncodeReplay(BusyReplay(kTenMinutes));
    for (auto _ : state) {
        Replay replay;
        std::string why;
        benchmark::DoNotOptimize(DecodeReplay(file, &replay, &why));
    }
}
BENCHMARK(BM_ReplayTenMinutesFourPlayersRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
