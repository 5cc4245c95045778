// A replay's size and its file's cost: ten minutes of four players, whose actions change as a
// busy player's do (long holds of Down and Dig, walks, jumps every second or so, a bomb now and
// then), written and read back. The size goal is 64 KB: the counter goal_ratio is the file's
// size over 64 KB and must stay below 1.
#include <benchmark/benchmark.h>

#include "bench/busy_replay.h"
#include "client/replay/replay_format.h"

namespace {

using bench::kTenMinutes;
constexpr double kGoalBytes = 64 * 1024;

void BM_ReplayTenMinutesFourPlayersWrite(benchmark::State& state) {
    const Replay replay = bench::BusyReplay(kTenMinutes);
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
    const std::string file = EncodeReplay(bench::BusyReplay(kTenMinutes));
    for (auto _ : state) {
        Replay replay;
        std::string why;
        benchmark::DoNotOptimize(DecodeReplay(file, &replay, &why));
    }
}
BENCHMARK(BM_ReplayTenMinutesFourPlayersRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
