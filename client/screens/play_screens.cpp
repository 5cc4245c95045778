// What shows over a running game: the depth corner, the pause sign, the start hint of online
// play, and the defeat and clear captions.
#include <algorithm>
#include <cmath>

#include "client/base/frame_state.h"
#include "client/base/text_draw.h"
#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/screens/menu_panel.h"
#include "client/screens/run_summary_draw.h"
#include "client/screens/screens.h"
#include "client/world/map_draw.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "kit/draw/graphics.h"
#include "world/difficulty.h"

namespace {
constexpr int kCaptionHiddenFrames = 60;  // the captions start to appear after this many frames

std::string Metres(int row) {
    return IntToText(row + 1, 1) + " m";
}

constexpr PanelBox kPromptPanel = {210, 214, 590, 300};
constexpr PanelBox kDefeatPanel = {140, 245, 660, 440};
constexpr PanelBox kClearPanel = {140, 180, 660, 440};
constexpr int kEndHintY = 416;
constexpr int kCauseY = 338;
// The run's summary under the cause: its depth, time, ore, tools and ranking.
constexpr int kSummaryY = 364;
constexpr int kSummaryStep = 24;

// What ended a defeated run, what the run reached, and which key leads on from the end of a run:
// offline the Dig key to the ranking (once the press is taken); online the server starts the next
// run.
void DrawEndLines(int alpha) {
    if (frameState.scene == SceneDefeat && !frameState.endedByRestartVote) {
        DrawTextAligned(400, kCauseY, GetColor(255, 255, 255), 1, AlignCentre, 0.6, 0.6,
                        RunEndText(SummaryDefeat, frameState.defeatCause));
    }
    if (lastRunSummary.end != SummaryNone) {
        DrawRunSummaryLines(lastRunSummary, kSummaryY, kSummaryStep);
    }
    if (alpha < 255 && frameState.sceneFrames < kEndInputFrame) return;
    const std::string line = frameState.onlineActive
                                 ? std::string(Tr("サーバーが次の回を始めるのを待っています"))
                                 : WithDigKey(Tr("掘りボタン ({key}) でランキングへ"));
    DrawMenuHint(kEndHintY, line);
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
    // A menu over the run hides the prompt rather than lying on it.
    if (local && !local->joined && !frameState.menuOverPlay) {
        DrawPanel(kPromptPanel);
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
    const int alpha = EndCaptionAlpha(frameState.sceneFrames);
    DrawPanelFaded(kDefeatPanel, alpha);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    // A run the players voted to restart was not lost: the caption says what happened.
    if (frameState.endedByRestartVote) {
        DrawCaption(300, GetColor(255, 220, 120), 2, 1.0, Tr("リスタート投票が可決"));
    } else {
        DrawCaption(300, GetColor(255, 0, 0), 2, 1.2, Tr("Ｄｅｆｅａｔｅｄ"));
    }
    DrawEndLines(alpha);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawDepthDisplay();
}

void DrawClearScreen() {
    const unsigned int green = GetColor(100, 255, 100);
    const int alpha = EndCaptionAlpha(frameState.sceneFrames);
    DrawPanelFaded(kClearPanel, alpha);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    DrawCaption(220, green, 4, 1.0, Tr("You have reached"));
    DrawCaption(300, green, 2, 1.2, Tr("End  Of  World"));
    DrawEndLines(alpha);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawDepthDisplay();
}
