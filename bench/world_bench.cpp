// The world's costs: generating a new map, one generation step, spreading a lamp's light, one
// frame of the three map layers, and a crowd of effects. With --world-screenshots DIR it instead
// renders the world at the start of a run and at rows 300, 900 and 1500 into DIR.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/headless_game.h"
#include "client/base/frame_state.h"
#include "client/base/resources.h"
#include "client/world/map_draw.h"
#include "client/world/mine_dust.h"
#include "client/world/object_lists.h"
#include "kit/core/random.h"
#include "kit/draw/graphics.h"
#include "kit/system/screenshot.h"
#include "kit/system/system.h"

namespace {

constexpr int kLampStrength = 10;

void BM_NewMap(benchmark::State& state) {
    for (auto _ : state) map.NewMap();
}
BENCHMARK(BM_NewMap)->Unit(benchmark::kMillisecond);

// One Reach that generates a chunk of base rows and a chunk of feature rows.
void BM_ReachOneChunkEach(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        map.NewMap();
        map.Reach(450 * CellSize, true);
        map.Reach(500 * CellSize, true);
        state.ResumeTiming();
        map.Reach(600 * CellSize + 16, true);
    }
}
BENCHMARK(BM_ReachOneChunkEach)->Unit(benchmark::kMillisecond);

// A lamp in a dug-out cave, spread afresh each time (the light is cleared around it first).
void BM_SpreadLamp(benchmark::State& state) {
    map.NewMap();
    for (int y = 195; y <= 205; ++y)
        for (int x = 1; x < kMapWidth - 1; ++x) map.SetBlock(x, y, Air);
    for (auto _ : state) {
        for (int y = 150; y <= 250; ++y)
            for (int x = 0; x < kMapWidth; ++x) map.SetLight(x, y, 0);
        map.AddLight(static_cast<int>(state.range(0)), 12 * CellSize + 16, 200 * CellSize + 16);
    }
}
BENCHMARK(BM_SpreadLamp)->Arg(kLampStrength)->Arg(24);

// Walks a digger down a shaft to a row, lighting its way, so the view shows what a run shows.
void DescendTo(int row) {
    map.NewMap();
    for (int y = 0; y <= row; ++y) {
        map.Reach(y * CellSize + 16.0, true);
        for (int x = 11; x <= 13; ++x) map.Dig(x, y, kForcedBreakLevel, kForcedBreakPower);
        map.AddLight(kLampStrength, 12 * CellSize + 16, y * CellSize + 16.0);
    }
    for (CObject* grain : pendingEffects) delete grain;  // no dust in these pictures
    pendingEffects.clear();
    map.drawCameraY = map.cameraY;
}

void DrawWorldFrame() {
    map.DrawBackground();
    map.DrawMap();
    DrawObjects();
    map.DrawLightOverlay();
    DrawObjectOverlays();
}

void BM_DrawMapLayers(benchmark::State& state) {
    DescendTo(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ++frameState.loopCounter;
        map.DrawBackground();
        map.DrawMap();
        map.DrawLightOverlay();
    }
}
BENCHMARK(BM_DrawMapLayers)->Arg(0)->Arg(900)->Unit(benchmark::kMillisecond);

// Each layer on its own, at row 900.
void BM_DrawLayer(benchmark::State& state) {
    DescendTo(900);
    for (auto _ : state) {
        ++frameState.loopCounter;
        switch (state.range(0)) {
            case 0:
                map.DrawBackground();
                break;
            case 1:
                map.DrawMap();
                break;
            default:
                map.DrawLightOverlay();
        }
    }
}
BENCHMARK(BM_DrawLayer)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// 500 dust grains updated and drawn per frame, replaced as they end.
void BM_FiveHundredEffects(benchmark::State& state) {
    DescendTo(300);
    const double centreY = map.drawCameraY + 300;
    auto refill = [&] {
        while (effects.size() + pendingEffects.size() < 500) {
            auto* grain = new CMineDust(0x906415, 8, 400, centreY);
            grain->vx = GetRand(100) / 25.0 - 2;
            grain->vy = GetRand(100) / 20.0 - 4;
            grain->ay = 0.2;
            AddEffect(grain);
        }
    };
    refill();
    for (auto _ : state) {
        UpdateObjects();
        DrawObjects();
        state.PauseTiming();
        refill();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FiveHundredEffects)->Unit(benchmark::kMillisecond);

bool SaveWorldScreenshots(const std::string& folder) {
    struct View {
        int row;  // -1: the start of a run
        const char* file;
    };
    const View views[] = {{-1, "world_start.png"},
                          {300, "world_row300.png"},
                          {900, "world_row900.png"},
                          {1500, "world_row1500.png"}};
    for (const View& view : views) {
        if (view.row < 0) {
            map.NewMap();
        } else {
            DescendTo(view.row);
        }
        frameState.loopCounter = 0;  // the ore shine's first frame
        ClearDrawScreen();
        DrawWorldFrame();
        ScreenFlip();
        const std::string path = folder + "/" + view.file;
        if (!SaveScreenshot(path)) return false;
        std::printf("wrote %s\n", path.c_str());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool screenshots = argc == 3 && std::strcmp(argv[1], "--world-screenshots") == 0;
    const std::string folder = screenshots ? std::filesystem::absolute(argv[2]).string() : "";
    if (!bench::StartHeadlessKit()) return 1;
    // The runtime folder holds res/; benchmarks are run from the build folder.
    if (chdir("run") != 0) std::fprintf(stderr, "no ./run folder: drawing without images\n");
    LoadChipImages();
    LoadGuiImages();
    LoadBackgroundImages();
    map.InitBlockTable();
    SRand(1);
    map.NewMap();

    if (screenshots) {
        const bool saved = SaveWorldScreenshots(folder);
        KitEnd();
        return saved ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    KitEnd();
    return 0;
}
