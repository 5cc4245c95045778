// How fast a replay becomes a video: the real client records a run of N seconds (one player
// digging down, walking and bombing, so the picture and the sound keep changing), then
// `Tarnox --replay FILE --video OUT` writes it, timed whole (start-up included). The counter
// realtime_ratio is the replay's seconds over the export's wall seconds and must stay above 1:
// exporting is faster than watching. On a machine others share, the wall time says more of them
// than of the export: cpu_ratio is the replay's seconds over the processor seconds the export
// used (all its threads together), above 1 when one free core would keep up. Argument: 0 for .mp4
// (H.264 + AAC), 1 for .webm (VP9 + Opus). Run from anywhere: the program and the generated assets
// are found where the build put them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "client/replay/replay_format.h"
#include "common/frame_pacing.h"
#include "tests/e2e/client_harness.h"

namespace {

// Processor seconds used so far by the children this process has waited for.
double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

namespace fs = std::filesystem;
using client_e2e::ClientFolder;

constexpr int kRunSeconds = 30;
constexpr int kJoined = 22;

// Down and Dig held the whole run; a step aside and a bomb every few seconds; then Escape held
// until the game leaves to the title, which ends the recording.
std::vector<std::string> RunScript() {
    std::vector<std::string> script = {"10 tap ENTER", std::to_string(kJoined) + " tap ENTER",
                                       "27 key S down", "30 key J down"};
    const int end = kJoined + kRunSeconds * kFramesPerSecond;
    for (int frame = 120; frame < end; frame += 240) {
        script.push_back(std::to_string(frame) + (frame % 480 ? " tap A 20" : " tap D 20"));
        script.push_back(std::to_string(frame + 100) + " tap K");
    }
    script.push_back(std::to_string(end) + " key J up");
    script.push_back(std::to_string(end) + " key S up");
    script.push_back(std::to_string(end + 5) + " key ESC down");
    script.push_back(std::to_string(end + 100) + " key ESC up");
    return script;
}

fs::path RecordRun(const ClientFolder& folder) {
    folder.WriteScript("script.txt", RunScript());
    const int frames = kJoined + kRunSeconds * kFramesPerSecond + 120;
    folder.Run({"--headless", "--virtual-clock", "--seed", "9", "--script", "script.txt",
                "--frames", std::to_string(frames), "--draw-only-screenshots"});
    const fs::path replays = folder.Path("save/replays");
    if (!fs::is_directory(replays)) return {};
    for (const auto& entry : fs::directory_iterator(replays)) return entry.path();
    return {};
}

void BM_ReplayToVideo(benchmark::State& state) {
    ClientFolder folder;
    const fs::path replay = RecordRun(folder);
    if (replay.empty()) {
        state.SkipWithError("the run was not recorded");
        return;
    }
    const std::string out = state.range(0) == 0 ? "run.mp4" : "run.webm";
    Replay decoded;
    std::string why;
    if (!DecodeReplay(client_e2e::ReadText(replay), &decoded, &why)) {
        state.SkipWithError(("the replay does not read: " + why).c_str());
        return;
    }
    const double replaySeconds = static_cast<double>(decoded.frames.size()) / kFramesPerSecond;
    for (auto _ : state) {
        const double cpuBefore = ChildrenCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const client_e2e::ClientRun run = folder.Run({"--replay", replay.string(), "--video", out});
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        const double cpu = ChildrenCpuSeconds() - cpuBefore;
        if (run.status != 0) {
            state.SkipWithError(("the export failed: " + run.err).c_str());
            return;
        }
        state.SetIterationTime(wall.count());
        state.counters["replay_s"] = replaySeconds;
        state.counters["wall_s"] = wall.count();
        state.counters["realtime_ratio"] = replaySeconds / wall.count();
        state.counters["cpu_s"] = cpu;
        state.counters["cpu_ratio"] = replaySeconds / cpu;
        state.counters["file_kbytes"] = static_cast<double>(fs::file_size(folder.Path(out))) / 1024;
    }
}
BENCHMARK(BM_ReplayToVideo)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
