// The title menu and the difficulty screen, and the version corner they share with the ranking.
#include <array>

#include "client/base/frame_state.h"
#include "client/base/text_catalogue.h"
#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/screens/screens.h"
#include "client/world/map_draw.h"
#include "common/version.h"
#include "kit/draw/graphics.h"
#include "world/difficulty.h"

namespace {
constexpr std::array<const char*, 5> kTitleItems = {
    TrMark("はじめる"), TrMark("オンライン"), TrMark("設定"), TrMark("ランキング"), TrMark("終了")};
constexpr int kCornerAlpha = 180;

void DrawGameTitle() {
    DrawTextAligned(400, 150, GetColor(255, 255, 255), 2, AlignCentre, 1.5, 1.5, "Tarnox");
}
}  // namespace

void DrawTitleScreen() {
    DrawGameTitle();
    for (int i = 0; i < static_cast<int>(kTitleItems.size()); ++i) {
        double scale = i == frameState.titleCursor ? 1.0 : 0.7;
        DrawTextAligned(400, (i + 5) * 60, GetColor(255, 255, 255), 1, AlignCentre, scale, scale,
                        Tr(kTitleItems[i]));
    }
    DrawVersionCorner();
}

void DrawDifficultyScreen() {
    const unsigned int white = GetColor(255, 255, 255);
    DrawGameTitle();
    DrawTextAligned(400, 240, white, 1, AlignCentre, 0.7, 0.7, Tr("掘りボタンを押してスタート"));
    DrawDigKeysLine(276);
    DrawTextAligned(400, 480, white, 1, AlignCentre, 0.6, 0.6, Tr("左右 で難易度変更"));
    DrawTextAligned(400, 512, white, 1, AlignCentre, 0.6, 0.6, DifficultyName(map.difficulty));
    DrawVersionCorner();
}

void DrawDigKeysLine(int y) {
    DrawTextAligned(400, y, GetColor(255, 230, 150), 1, AlignCentre, 0.6, 0.6,
                    Fill(Tr("掘る: %s"), {BindingsOfAllDevices(ActionDig)}));
}

void DrawVersionCorner() {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, kCornerAlpha);
    DrawTextAligned(794, 570, GetColor(255, 255, 255), 0, AlignRight, 0.9, 0.9, VersionString());
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
