// What shows over a running game: the depth corner, the pause sign, the start hint of online
// play, and the defeat and clear captions.
#include <algorithm>
#include <cmath>

#include "client/base/frame_state.h"
#include "client/base/text_catalogue.h"
#include "client/base/text_draw.h"
#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/screens/screens.h"
#include "client/world/map_draw.h"
#include "common/text_utils.h"
#include "kit/draw/graphics.h"
#include "world/difficulty.h"

namespace {
constexpr int kCornerAlpha = 180;
constexpr int kCaptionHiddenFrames = 60;  // the captions start to appear after this many frames

std::string Metres(int row) {
    return IntToText(row + 1, 1) + " m";
}

// A caption over the ending run, faded in by the scene frame.
void DrawCaption(int y, unsigned int colour, int font, double scale, const char* text) {
    DrawTextAligned(400, y, colour, font, AlignCentre, scale, scale, text);
}
}  // namespace

int EndCaptionAlpha(int sceneFrames) {
    return std::clamp(2 * (sceneFrames - kCaptionHiddenFrames), 0, 255);
}

int PauseSignAlpha(int loopCounter) {
    return static_cast<int>(std::floor(std::sin(loopCounter * 0.25) * 50 + 200));
}

void DrawDepthDisplay() {
    const unsigned int white = GetColor(255, 255, 255);
    const CPlayer* local = frameState.onlineActive ? playerOnline.localPlayer : nullptr;
    if (local) {
        int row = std::min(map.endDepth - 1, std::max(-1, PixelToCell(local->y)));
        DrawTextAligned(400, 580, white, 1, AlignCentre, 0.75, 0.75, Metres(row));
        DrawTextAligned(500, 586, white, 0, AlignLeft, 0.9, 0.9,
                        Fill(Tr("Max: %s"), {Metres(map.reachedRow)}));
    } else {
        DrawTextAligned(400, 580, white, 1, AlignCentre, 0.75, 0.75, Metres(map.reachedRow));
    }
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, kCornerAlpha);
    DrawTextAligned(794, 586, white, 0, AlignRight, 0.9, 0.9, DifficultyName(map.difficulty));
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DrawPlayScreen() {
    const unsigned int white = GetColor(255, 255, 255);
    DrawDepthDisplay();
    const CPlayer* local = frameState.onlineActive ? playerOnline.localPlayer : nullptr;
    if (local && !local->joined) {
        DrawTextAligned(400, 240, white, 1, AlignCentre, 0.7, 0.7,
                        Tr("掘りボタンを押してスタート"));
        DrawDigKeysLine(276);
    }
    if (frameState.pauseState != PauseNone && !frameState.menuOverPlay) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, PauseSignAlpha(frameState.loopCounter));
        DrawTextAligned(400, 300, white, 2, AlignCentre, 1.2, 1.2, Tr("ポーズ"));
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
}

void DrawDefeatScreen() {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, EndCaptionAlpha(frameState.sceneFrames));
    DrawCaption(300, GetColor(255, 0, 0), 2, 1.2, Tr("Ｄｅｆｅａｔｅｄ"));
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawDepthDisplay();
}

void DrawClearScreen() {
    const unsigned int green = GetColor(100, 255, 100);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, EndCaptionAlpha(frameState.sceneFrames));
    DrawCaption(220, green, 4, 1.0, Tr("You have reached"));
    DrawCaption(300, green, 2, 1.2, Tr("End  Of  World"));
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawDepthDisplay();
}
