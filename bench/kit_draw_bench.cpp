// The kit's drawing costs on the headless software back buffer: a typical play frame (a full
// background, 2000 map chips of 16 x 16, the light overlay, 50 outlined texts, presenting) and
// the title screen (a background and a few dozen outlined texts), plus the pieces on their own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/headless_game.h"
#include "kit/draw/font.h"
#include "kit/draw/graphics.h"
#include "kit/system/system.h"

namespace {

// Handles shared by all the benchmarks; -1 marks one not made yet, except in chips, which start at
// 0. MakeAssets must fill them before anything draws.
struct Assets {
    int background = -1;
    int chips[4] = {};
    int light = -1;
    int font = -1;
};

Assets assets;

// An image of the given size filled with a pattern of boxes, with or without transparent holes.
int PatternImage(int width, int height, bool holes) {
    int image = MakeScreen(width, height, true);
    SetDrawScreen(image);
    for (int y = 0; y < height; y += 4) {
        for (int x = 0; x < width; x += 4) {
            // Both coordinates are multiples of 4, so this leaves out one cell in four along
            // diagonals: in a 16 x 16 chip the cells (0,0), (4,12), (8,8) and (12,4).
            if (holes && (x + y) % 16 == 0) continue;
            DrawBox(x, y, x + 4, y + 4, GetColor(x * 7 % 256, y * 5 % 256, 128), true);
        }
    }
    // Drawing goes to the selected screen, so without this the benchmarks would paint into the
    // last image made.
    SetDrawScreen(DX_SCREEN_BACK);
    return image;
}

void MakeAssets() {
    assets.background = PatternImage(800, 600, false);
    for (int& chip : assets.chips) chip = PatternImage(16, 16, true);
    assets.light = MakeScreen(64, 64, false);
    SetDrawScreen(assets.light);
    for (int y = 0; y < 64; ++y) {
        // The largest coordinate, 63, gives 252, so the gradient stays within a colour byte
        // without wrapping.
        for (int x = 0; x < 64; ++x) DrawPixel(x, y, GetColor(x * 4, x * 4, y * 4));
    }
    SetDrawScreen(DX_SCREEN_BACK);
    assets.font = CreateFontToHandle("pelora-P", 20, 6, DX_FONTTYPE_ANTIALIASING);
}

// Text with its one-pixel outline, as the game draws all of its text.
void OutlinedText(int x, int y, const std::string& text, double scale) {
    const unsigned int outline = GetColor(80, 80, 80);
    // Four diagonal copies make the outline, and the fill must come last to lie on top. Each text
    // therefore costs five string draws, 250 for 50 texts.
    for (int dy : {-1, 1}) {
        for (int dx : {-1, 1}) {
            DrawExtendStringToHandle(x + dx, y + dy, scale, scale, text, outline, assets.font);
        }
    }
    DrawExtendStringToHandle(x, y, scale, scale, text, GetColor(255, 255, 255), assets.font);
}

void DrawTexts(int count) {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    for (int i = 0; i < count; ++i) {
        // Five columns, 150 apart: text 49 lands at x 620, y 470. Every third text is enlarged, so
        // scaled glyphs are measured too.
        OutlinedText(20 + (i % 5) * 150, 20 + (i / 5) * 50, "深さ " + std::to_string(i * 10) + "m",
                     i % 3 == 0 ? 1.2 : 1.0);
    }
    SetDrawMode(DX_DRAWMODE_NEAREST);
}

void DrawChips(int count) {
    for (int i = 0; i < count; ++i) {
        // Fifty chips fill a row of 800 pixels, and rows wrap after 38 (608 pixels). With 2000
        // chips, rows 38 and 39 land again on rows 0 and 1.
        DrawGraph((i % 50) * 16, (i / 50) * 16 % 608, assets.chips[i % 4], true);
    }
}

void DrawLight() {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    SetDrawBlendMode(DX_BLENDMODE_MUL, 255);
    // Stretches the 64 x 64 light 32 times, to 2048 x 2048, so much of it falls outside the view
    // and is clipped.
    DrawExtendGraph(-7, -13, 2041, 2035, assets.light, true);
    // The blend mode persists between calls; left on, it would multiply the texts drawn next into
    // the picture.
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawMode(DX_DRAWMODE_NEAREST);
}

void BM_PlayFrame(benchmark::State& state) {
    for (auto _ : state) {
        DrawGraph(0, 0, assets.background, true);
        DrawChips(2000);
        DrawLight();
        // Texts follow the light so that it doesn't darken them.
        DrawTexts(50);
        ScreenFlip();
        ClearDrawScreen();
    }
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond);

void BM_TitleFrame(benchmark::State& state) {
    for (auto _ : state) {
        DrawGraph(0, 0, assets.background, true);
        DrawTexts(30);
        ScreenFlip();
        ClearDrawScreen();
    }
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

// The pieces are timed without ScreenFlip, which keeps the cost of presenting out of their
// figures.
void BM_Chips2000(benchmark::State& state) {
    for (auto _ : state) DrawChips(2000);
}
BENCHMARK(BM_Chips2000)->Unit(benchmark::kMicrosecond);

void BM_Texts50Outlined(benchmark::State& state) {
    for (auto _ : state) DrawTexts(50);
}
BENCHMARK(BM_Texts50Outlined)->Unit(benchmark::kMicrosecond);

void BM_LightOverlay(benchmark::State& state) {
    for (auto _ : state) DrawLight();
}
BENCHMARK(BM_LightOverlay)->Unit(benchmark::kMicrosecond);

void BM_RotatedSprites200(benchmark::State& state) {
    // Set once outside the loop, so only the sprite draws are timed, and restored afterwards for
    // the benchmarks that follow.
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            // Positions run from x 20 to about 756, scales cycle from 0.8 to 1.2, angles grow by
            // 0.1 radian and every other sprite is mirrored.
            DrawRotaGraphF(20.0f + i * 3.7f, 300.0f, 0.8 + (i % 5) * 0.1, i * 0.1,
                           assets.chips[i % 4], true, i % 2 == 0);
        }
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawMode(DX_DRAWMODE_NEAREST);
}
BENCHMARK(BM_RotatedSprites200)->Unit(benchmark::kMicrosecond);

void BM_Present(benchmark::State& state) {
    for (auto _ : state) {
        ScreenFlip();
        ClearDrawScreen();
    }
}
BENCHMARK(BM_Present)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::StartHeadlessKit()) return 1;
    // Needs the started kit, and runs once here so that no benchmark times the making of images or
    // the font.
    MakeAssets();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    KitEnd();
    return 0;
}
