// The ghost's simulation out of sight: ten minutes of four busy players' input, simulated through
// the game's own frame without drawing or sound, keeping the deepest player's pose per frame, up
// to the run's end (on Easy these players are defeated after about five minutes: track_frames
// says how far it went). It runs once as a run's play begins (a later attempt on the same best
// run reuses the track), so its time is the one pause at that moment.
#include <benchmark/benchmark.h>

#include "bench/busy_replay.h"
#include "bench/headless_game.h"
#include "client/app/ghost.h"
#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/players/player.h"
#include "client/world/map_draw.h"
#include "client/world/object_lists.h"
#include "kit/system/system.h"

namespace {

constexpr int kPads = 2;     // the busy replay's first two slots are pads
constexpr int kPlayers = 8;  // as many as the game makes

void BM_GhostTrackTenMinutesFourPlayers(benchmark::State& state) {
    Replay replay = bench::BusyReplay(bench::kTenMinutes);
    replay.startDifficulty = 0;  // Easy, where busy players last longest
    frameState.offstageRun = true;
    GhostTrack track;
    for (auto _ : state) {
        track = SimulateGhostTrack(replay);
        benchmark::DoNotOptimize(track.frames.data());
    }
    frameState.offstageRun = false;
    state.counters["replay_frames"] = static_cast<double>(replay.frames.size());
    state.counters["track_frames"] = static_cast<double>(track.frames.size());
    state.counters["track_bytes"] = static_cast<double>(track.frames.size() * sizeof(GhostFrame));
    state.counters["deepest_row"] = track.finalRow;
}
BENCHMARK(BM_GhostTrackTenMinutesFourPlayers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::StartHeadlessKit()) return 1;
    map.InitBlockTable();
    CreateInputDevices(kPads);
    for (int index = 0; index < kPlayers; ++index) AddActor(new CPlayer(index));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleaseObjects();
    KitEnd();
    return 0;
}
