// Small signs over any screen: the ring that fills while the leave key is held, the short notice
// line (a screenshot saved, a file that could not be saved, ...) and the hint line that explains a
// first hurt or a block too hard.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "client/base/frame_state.h"
#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/screens/menu_panel.h"
#include "client/screens/screens.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "kit/core/write_failures.h"
#include "kit/draw/graphics.h"

namespace {
constexpr int kRingX = 400, kRingY = 300;
constexpr int kRingRadius = 36;
constexpr int kRingDots = 48;
constexpr int kDotHalf = 3;
constexpr int kNoticeFrames = 150;
constexpr int kNoticeFadeFrames = 30;
// The notice in play: low in the middle, below the chat and above the depth read-out, where it
// covers neither a panel of the display nor the play around the players.
constexpr int kNoticeY = 540;
// On the menus that place holds the last item of a menu's panel: the top is free there.
constexpr int kNoticeOverMenusY = 40;
// While a replay is watched its viewer's band lies there (from y 504 down): just above it.
constexpr int kNoticeOverReplayY = 484;
constexpr double kNoticeScale = 0.6;
// The hint line: under the HUD, clear of the play's middle.
constexpr int kNoticeHintY = 168;
constexpr int kHintPadding = 14;
constexpr double kHintScale = 0.55;
}  // namespace

void DrawLeaveProgress(int heldFrames, int leaveFrames) {
    // A tap never flashes the ring.
    if (heldFrames <= kTapFrames || heldFrames >= leaveFrames) return;
    const double filled = static_cast<double>(heldFrames) / leaveFrames;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 170);
    DrawBox(kRingX - 150, kRingY - 60, kRingX + 150, kRingY + 80, GetColor(0, 0, 0), true);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    for (int dot = 0; dot < kRingDots; ++dot) {
        // Clockwise from the top, as a clock fills.
        double angle = 2 * std::numbers::pi * dot / kRingDots;
        int x = kRingX + static_cast<int>(std::lround(std::sin(angle) * kRingRadius));
        int y = kRingY - 10 - static_cast<int>(std::lround(std::cos(angle) * kRingRadius));
        bool lit = dot < filled * kRingDots;
        unsigned int colour = lit ? GetColor(255, 200, 80) : GetColor(80, 80, 80);
        DrawBox(x - kDotHalf, y - kDotHalf, x + kDotHalf + 1, y + kDotHalf + 1, colour, true);
    }
    DrawTextAligned(kRingX, kRingY + 55, GetColor(255, 255, 255), 1, AlignCentre, 0.6, 0.6,
                    Tr("長押しでタイトルへ戻ります"));
}

void ShowNotice(const std::string& text) {
    frameState.noticeText = text;
    frameState.noticeFrames = kNoticeFrames;
}

void DrawLineOnPanel(int y, unsigned int colour, double scale, const std::string& text,
                     int opacity) {
    const int width = TextWidth(1, scale, text);
    DrawPanelFaded({400 - width / 2 - kHintPadding, y - 16, 400 + width / 2 + kHintPadding, y + 16},
                   opacity);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, opacity);
    DrawTextAligned(400, y, colour, 1, AlignCentre, scale, scale, text);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DrawHintLine() {
    if (frameState.hintFrames <= 0) return;
    --frameState.hintFrames;
    // Only over the running play, where the hurt happened; a menu or an end screen hides it.
    if (frameState.scene != ScenePlay || frameState.menuOverPlay) return;
    DrawLineOnPanel(kNoticeHintY, GetColor(255, 230, 150), kHintScale, frameState.hintText, 255);
}

// A file the program could not save is named once the line is free, one at a time: the error
// log that has the whole path reaches no desktop player.
void ShowNextWriteFailure() {
    std::string path;
    if (frameState.noticeFrames > 0 || !TakeWriteFailure(&path)) return;
    const std::string name = std::filesystem::path(path).filename().string();
    ShowNotice(Fill(Tr("%s を保存できませんでした"), {PrintableText(name)}));
}

void DrawNotice() {
    ShowNextWriteFailure();
    if (frameState.noticeFrames <= 0) return;
    --frameState.noticeFrames;
    int alpha = std::min(255, frameState.noticeFrames * 255 / kNoticeFadeFrames);
    const bool overPlay = frameState.scene == ScenePlay && !frameState.menuOverPlay;
    const int y = ReplayedActionsInUse() ? kNoticeOverReplayY
                  : overPlay             ? kNoticeY
                                         : kNoticeOverMenusY;
    DrawLineOnPanel(y, GetColor(255, 255, 255), kNoticeScale, frameState.noticeText, alpha);
}
