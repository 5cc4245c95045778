// One frame's input reading and sound-effect upkeep with 200 placed effects sounding at once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "bench/headless_game.h"
#include "client/input/input.h"
#include "client/sound/sound_registry.h"
#include "common/asset_names.h"
#include "kit/sound/sound_file.h"
#include "kit/system/system.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLiveEffects = 200;

// A ten-second effect, so that none ends while the benchmark runs.
fs::path MakeEffectFolder() {
    fs::path folder =
        fs::temp_directory_path() / ("tarnox_sound_bench_" + std::to_string(getpid()));
    fs::create_directories(folder);
    SoundSamples sound;
    sound.sampleRate = 22050;
    sound.channels = 1;
    for (int i = 0; i < sound.sampleRate * 10; ++i) {
        sound.samples.push_back(static_cast<int16_t>(4000 * std::sin(i * 0.05)));
    }
    WriteSoundFile((folder / "hum.wav").string(), sound, SoundFileFormat::Wav);
    return folder;
}

// The benchmark's own effect, written into its folder: no asset of the game's.
constexpr SoundName kHum{"hum"};

void BM_InputAndSoundEffects(benchmark::State& state) {
    fs::path folder = MakeEffectFolder();
    LoadSoundEffects(folder.string());
    CreateInputDevices();
    for (int i = 0; i < kLiveEffects; ++i) {
        PlaySoundAt(kHum, (i % 20) * 60.0, (i / 20) * 90.0, 1.0, 1.0, 0.1);
    }
    UpdateSoundEffectsAround(0, 0);
    double cameraY = 0;
    for (auto _ : state) {
        UpdateInput();
        UpdateSoundEffectsAround(0, cameraY);
        cameraY += 0.5;
    }
    state.counters["live_effects"] = static_cast<double>(SoundInstances().size());
    ClearSoundRegistry();
    fs::remove_all(folder);
}
BENCHMARK(BM_InputAndSoundEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::StartHeadlessKit()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    KitEnd();
    return 0;
}
