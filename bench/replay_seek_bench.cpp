// The replay viewer's seeking and fast playback on synthetic replays of four busy players (thirty
// minutes, and ten hours), simulated through the game's own frame on the headless software
// renderer:
// - seeks: the first seek to the end (nothing seen yet, so every frame is simulated and the
//   checkpoints are taken on the way), then seeks to random points in both directions; the
//   goal is 1 s for any seek into a part already seen (goal_ratio: the worst over 1 s, below 1;
//   the first seek of the ten-hour replay simulates all of it and is only shown), and the
//   checkpoints' count and memory, which stay bounded however long the replay is;
// - 8x playback: one iteration is eight simulated frames with the last one drawn; the goal is a
//   p99 under a 60 Hz frame (goal_ratio: p99 over 16.7 ms, below 1).
// Run from the build folder (it reads run/res).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <vector>

#include "bench/busy_replay.h"
#include "bench/headless_game.h"
#include "client/app/replay_seek.h"
#include "client/app/replay_verify.h"
#include "client/base/frame_state.h"
#include "client/base/game_settings.h"
#include "client/input/input.h"
#include "client/players/player.h"
#include "client/replay/replay_playback.h"
#include "client/world/map_draw.h"
#include "client/world/object_lists.h"
#include "kit/core/random.h"
#include "kit/draw/graphics.h"
#include "kit/system/system.h"

namespace {

constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int kThirtyMinutes = 30;
constexpr int kTenHours = 600;
constexpr int kPlayers = 8;
constexpr int kRandomSeeks = 40;
constexpr double kSeekGoalMs = 1000;
constexpr int kFastSpeed = 8;
constexpr int kPlaybackIterations = 900;
constexpr double kFrameGoalMs = 1000.0 / kFramesPerSecond;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The value below which the given share of the sorted samples lies.
double Percentile(std::vector<double> samples, double share) {
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1));
    return samples[at];
}

// Four players who join at once on Easy and then dig, walk, jump and bomb as busy players do,
// but dig down at a pace that keeps them playing for the whole half hour.
constexpr bench::Rhythm kSteadyRhythms[] = {
    {bench::Down, 20, 90, 60, 400}, {bench::Dig, 20, 120, 30, 300}, {bench::Left, 8, 60, 30, 200},
    {bench::Right, 8, 60, 30, 200}, {bench::Jump, 4, 14, 20, 90},   {bench::Bomb, 2, 5, 600, 1800},
    {bench::Up, 5, 30, 200, 900},
};
constexpr int kJoinFrame = 1;
constexpr int kFirstMoveFrame = 30;  // after the join, in play

const Replay& SteadyReplay(int minutes) {
    static std::map<int, Replay> made;
    auto found = made.find(minutes);
    if (found != made.end()) return found->second;
    Replay busy = bench::BusyReplay(minutes * kFramesPerMinute, kSteadyRhythms,
                                    static_cast<int>(std::size(kSteadyRhythms)));
    busy.startDifficulty = busy.difficulty = 0;
    for (int frame = 0; frame < kFirstMoveFrame; ++frame) busy.frames[frame] = {};
    for (int slot = 0; slot < kReplaySlots; ++slot) {
        const auto dig = static_cast<std::uint8_t>(1u << bench::Dig);
        busy.frames[kJoinFrame].held[slot] = busy.frames[kJoinFrame].pressed[slot] = dig;
    }
    return made.emplace(minutes, std::move(busy)).first->second;
}

void BM_ReplaySeekFourPlayers(benchmark::State& state) {
    const Replay& replay = SteadyReplay(static_cast<int>(state.range(0)));
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> anywhere(0, replay.frames.size());
    for (auto _ : state) {
        ReplayCursor cursor;
        StartReplayCursor(&cursor, replay);
        auto start = std::chrono::steady_clock::now();
        SeekReplayCursor(&cursor, replay.frames.size());
        const double firstToEnd = MillisecondsSince(start);
        const int endScene = frameState.scene;
        const int endRow = map.reachedRow;
        int inPlay = 0;  // seeks that land in the play scene rather than an end screen
        std::vector<double> seeks;
        for (int i = 0; i < kRandomSeeks; ++i) {
            start = std::chrono::steady_clock::now();
            SeekReplayCursor(&cursor, anywhere(random));
            seeks.push_back(MillisecondsSince(start));
            if (frameState.scene == ScenePlay) ++inPlay;
        }
        // The first seek simulates every frame up to its target: within the goal only for a
        // replay of a sensible length.
        const bool firstCounts = state.range(0) <= kThirtyMinutes;
        const double worst = std::max(firstCounts ? firstToEnd : 0, Percentile(seeks, 1.0));
        state.counters["first_seek_to_end_ms"] = firstToEnd;
        state.counters["seek_median_ms"] = Percentile(seeks, 0.5);
        state.counters["seek_worst_ms"] = worst;
        state.counters["goal_ratio"] = worst / kSeekGoalMs;
        state.counters["checkpoints"] = static_cast<double>(cursor.checkpoints.Count());
        state.counters["checkpoint_kb"] = static_cast<double>(cursor.checkpoints.Bytes()) / 1024;
        state.counters["checkpoint_spacing"] = static_cast<double>(cursor.checkpoints.Spacing());
        state.counters["seeks_landing_in_play"] = inPlay;
        state.counters["scene_at_end"] = endScene;  // 2: still playing
        state.counters["row_at_end"] = endRow;
        StopReplayInput();
    }
}
// The argument: the replay's minutes.
BENCHMARK(BM_ReplaySeekFourPlayers)
    ->Arg(kThirtyMinutes)
    ->Arg(kTenHours)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ReplayEightTimesPlayback(benchmark::State& state) {
    const Replay& replay = SteadyReplay(kThirtyMinutes);
    for (auto _ : state) {
        ReplayCursor cursor;
        StartReplayCursor(&cursor, replay);
        // From a third in, where four players dig deep in a generated map.
        SeekReplayCursor(&cursor, replay.frames.size() / 3);
        std::vector<double> iterations;
        for (int i = 0; i < kPlaybackIterations; ++i) {
            const auto start = std::chrono::steady_clock::now();
            for (int step = 0; step < kFastSpeed; ++step) {
                StepReplayCursor(&cursor, step == kFastSpeed - 1);
            }
            ScreenFlip();
            ClearDrawScreen();
            iterations.push_back(MillisecondsSince(start));
        }
        const double p99 = Percentile(iterations, 0.99);
        state.counters["iteration_p50_ms"] = Percentile(iterations, 0.5);
        state.counters["iteration_p99_ms"] = p99;
        state.counters["iteration_max_ms"] = Percentile(iterations, 1.0);
        state.counters["goal_ratio"] = p99 / kFrameGoalMs;
        state.counters["row"] = map.reachedRow;
        StopReplayInput();
    }
}
BENCHMARK(BM_ReplayEightTimesPlayback)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::StartHeadlessGame()) return 1;
    // A first hurt would explain itself and write the settings file.
    gameSettings.hintsOn = false;
    CreateInputDevices();
    SRand(1);
    map.NewMap();
    for (int index = 0; index < kPlayers; ++index) AddActor(new CPlayer(index));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleaseObjects();
    KitEnd();
    return 0;
}
