// What a window costs over no window: the same four-player scripted run of the real client,
// headless and in a window on a virtual display (Xvfb, whose OpenGL is drawn by the processor),
// measured in one run and compared as ratios; also the peak memory (resident) of each. Run from
// the build folder, next to Tarnox and run/. Needs Xvfb; without it the benchmark reports an
// error and measures nothing.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/virtual_display.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 600;
constexpr int kRounds = 3;  // each mode runs this often, alternating; the median counts

fs::path clientPath;
fs::path runtimePath;

// Four players: two pads and the two keyboard sets join on the difficulty screen, then all dig
// down for the rest of the run.
constexpr const char* kScript = R"(5 tap J
10 tap J
10 tap PGDN
10 pad 0 7 down
10 pad 1 7 down
11 pad 0 7 up
11 pad 1 7 up
30 key J down
30 key S down
30 key PGDN down
30 key DOWN down
30 pad 0 7 down
30 pad 1 7 down
30 hat 0 18000
30 hat 1 18000
)";

struct Stats {
    double p50 = -1, p99 = -1, max = -1;
    double peakMegabytes = -1;  // the process's largest resident size
};

double Field(const std::string& line, const std::string& name) {
    size_t at = line.find(name + "=");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + name.size() + 1);
}

// Runs the client in the scratch folder (display empty: headless) and reads its --stats line.
Stats RunClient(const fs::path& scratch, const std::string& display) {
    const fs::path out = scratch / "stats.txt";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(scratch.c_str()) != 0) _exit(127);
        if (!std::freopen(out.c_str(), "w", stdout)) _exit(127);
        if (!std::freopen("/dev/null", "w", stderr)) _exit(127);
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::vector<std::string> args = {clientPath.string(),
                                         "--virtual-clock",
                                         "--seed",
                                         "1",
                                         "--stats",
                                         "--script",
                                         "script.txt",
                                         "--frames",
                                         std::to_string(kFrames)};
        if (display.empty()) {
            args.push_back("--headless");
        } else {
            setenv("DISPLAY", display.c_str(), 1);
        }
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(clientPath.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    return {Field(line, "work_p50_ms"), Field(line, "work_p99_ms"), Field(line, "work_max_ms"),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_WindowAgainstHeadless(benchmark::State& state) {
    e2e::VirtualDisplay display;
    if (!display.Running()) {
        state.SkipWithError("Xvfb could not be started");
        return;
    }
    const fs::path scratch =
        fs::temp_directory_path() / ("tarnox_present_bench_" + std::to_string(getpid()));
    fs::create_directories(scratch);
    fs::create_directory_symlink(runtimePath / "res", scratch / "res");
    std::ofstream(scratch / "script.txt") << kScript;

    std::vector<double> headlessP50, windowP50, windowP99, windowMax;
    double headlessPeak = 0, windowPeak = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            Stats headless = RunClient(scratch, "");
            Stats window = RunClient(scratch, display.Name());
            headlessP50.push_back(headless.p50);
            windowP50.push_back(window.p50);
            windowP99.push_back(window.p99);
            windowMax.push_back(window.max);
            headlessPeak = std::max(headlessPeak, headless.peakMegabytes);
            windowPeak = std::max(windowPeak, window.peakMegabytes);
        }
    }
    fs::remove_all(scratch);
    const double headless = Median(headlessP50);
    const double window = Median(windowP50);
    state.counters["headless_p50_ms"] = headless;
    state.counters["window_p50_ms"] = window;
    state.counters["window_p99_ms"] = Median(windowP99);
    state.counters["window_max_ms"] = Median(windowMax);
    state.counters["window_over_headless"] = headless > 0 ? window / headless : -1;
    state.counters["headless_peak_MB"] = headlessPeak;
    state.counters["window_peak_MB"] = windowPeak;
}
BENCHMARK(BM_WindowAgainstHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    clientPath = fs::absolute("Tarnox");
    runtimePath = fs::absolute("run");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
