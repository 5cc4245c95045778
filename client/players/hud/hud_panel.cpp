#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "client/base/resources.h"
#include "client/base/text_draw.h"
#include "client/players/hud/hud_gauge.h"
#include "client/players/hud/hud_layout.h"
#include "client/players/player.h"
#include "client/players/tiers.h"
#include "client/world/map_draw.h"
#include "common/asset_names.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "kit/draw/graphics.h"

namespace {

// A tool's material name ends this far left of the panel's centre, within the panel's backing.
constexpr int kMaterialGap = 6;
constexpr int kMaterialRoom = 88;
// The experience bar of a tool: 96 pixels beside its material name, its figures above it (on the
// bar they did not read) and its label below.
constexpr int kToolBarLeft = 6;
constexpr int kToolBarWidth = 96;
constexpr int kToolExpY = 8;
constexpr int kToolBarTop = 17;
constexpr int kToolBarBottom = 25;
// The tool's label, lighter than a plain grey: it has to read over the backing on a white sky.
const Rgb kToolLabelColour{220, 220, 220};
// The health gauge: 128 pixels centred under the tools, its figures above it.
constexpr int kHealthHalfWidth = 64;
constexpr int kHealthTop = 100;
constexpr int kHealthBottom = 116;
constexpr int kHealthFiguresY = 90;
// The backing behind a player's panel: nearly the panel's 200 pixels (a long material name reaches
// that far left, the experience bars right), down past the bombs.
constexpr int kPanelBackingHalfWidth = 98;
constexpr int kPanelBackingTop = 1;
constexpr int kPanelBackingBelowBombs = 18;
// The bar over a player's head.
constexpr double kHeadBarLift = 42;
constexpr double kHeadBarHalfWidth = 16;
constexpr double kHeadBarHeight = 10;
// Bombs: an icon and the count below the health (lower while the frenzy bar shows).
constexpr int kBombCountOffset = 22;  // the count's left edge from the icon's
constexpr int kBombCountLift = 8;     // the count is centred on the icon
constexpr int kNoBombsIconAlpha = 90;
constexpr int kBombsTop = 120;
constexpr int kBombsTopInFrenzy = 136;
constexpr int kFrenzyTop = 120;
constexpr int kFrenzyBottom = 136;
const Rgb kFrenzyColour{0, 255, 255};
// The drain, right of the bombs: how much health a second it takes and why, in a light red that
// keeps its contrast over the backing. Narrowed to its room when a language's words run long.
const Rgb kDrainColour{255, 190, 170};
constexpr double kDrainScale = 0.9;
constexpr int kDrainRoom = 90;

// What the drain's figure names as its cause, by HurtCause.
const char* DrainCauseText(int cause) {
    return cause == HurtLagging ? Tr("置き去り") : Tr("深さ");
}

std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

void CPlayer::DrawPanelBacking(int centreX) const {
    const int bombsTop = frenzy > 0 ? kBombsTopInFrenzy : kBombsTop;
    DrawHudBacking(centreX - kPanelBackingHalfWidth, kPanelBackingTop,
                   centreX + kPanelBackingHalfWidth, bombsTop + kPanelBackingBelowBombs);
}

void CPlayer::DrawToolBlock(int centreX, int top, int level, int exp, const char* label) const {
    // A long name is narrowed to the panel: the first panel's would run off the screen's edge.
    const std::string material = Tr(Tier(level).material);
    const int width = TextWidth(kFontLarge, 1, material);
    const double scale = width > kMaterialRoom ? double{kMaterialRoom} / width : 1.0;
    DrawTextAligned(centreX - kMaterialGap, top + 30, GetColor(255, 255, 255), kFontLarge,
                    AlignRight, scale, 1, material);
    DrawTextAligned(centreX + 6, top + 34, ToKitColor(kToolLabelColour), kFontSmall, AlignLeft, 1,
                    1, label);
    const int next = Tier(level + 1).expToReach;
    double fill = 1;
    std::string text = Tr("MAXIMUM!!");
    if (next < kUnreachableExp) {
        fill = std::clamp(static_cast<double>(exp) / next, 0.0, 1.0);
        text = Fill(Tr("Exp %s / %s"), {IntToText(exp, 1), IntToText(next, 1)});
    }
    const int left = centreX + kToolBarLeft;
    SetDrawBright(255, 255, 0);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 120);
    DrawGaugePiece(kGaugeBack, left, top + kToolBarTop, left + kToolBarWidth, top + kToolBarBottom);
    DrawGaugePiece(kGaugeFrame, left, top + kToolBarTop, left + kToolBarWidth,
                   top + kToolBarBottom);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 180);
    DrawGaugePiece(kGaugeFill, left, top + kToolBarTop, left + kToolBarWidth * fill,
                   top + kToolBarBottom);
    SetDrawBright(255, 255, 255);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawTextAlignedBold(left, top + kToolExpY, GetColor(220, 220, 180), kFontNumbers, AlignLeft, 1,
                        1, text);
}

void CPlayer::DrawHealth(int centreX) {
    const double ratio = hp / maxHp;
    const Rgb colour = HealthColour(ratio, hudBlink);
    DrawCappedGauge(centreX - kHealthHalfWidth, kHealthTop, centreX + kHealthHalfWidth,
                    kHealthBottom, ratio, colour);

    // The bar over the head grows more visible as health falls.
    const int alpha = ratio > kHealthFine ? 50 : ratio > kHealthLow ? 120 : 200;
    SetDrawBrightRgb(colour);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    const double sx = x - map.drawCameraX;
    const double sy = y - (map.drawCameraY + kHeadBarLift);
    const double share = std::clamp(ratio, 0.0, 1.0) * 2 * kHeadBarHalfWidth;
    DrawGaugePiece(kGaugeBack, sx - kHeadBarHalfWidth, sy, sx + kHeadBarHalfWidth,
                   sy + kHeadBarHeight);
    DrawGaugePiece(kGaugeFill, sx - kHeadBarHalfWidth, sy, sx - kHeadBarHalfWidth + share,
                   sy + kHeadBarHeight);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawBright(255, 255, 255);

    DrawTextAlignedBold(centreX, kHealthFiguresY, GetColor(50, 240, 50), kFontNumbers, AlignCentre,
                        1, 1, Whole(hp) + " / " + Whole(maxHp));
}

void CPlayer::DrawBombsAndFrenzy(int centreX) const {
    const int top = frenzy > 0 ? kBombsTopInFrenzy : kBombsTop;
    // One icon under the health gauge's left end with the count beside it; none left, it is
    // faint, and a bomb key pressed then turns the count red for a moment.
    const int left = centreX - kHealthHalfWidth;
    const bool marked = timers[NoBombsMark] > 0;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, bombs > 0 ? 255 : kNoBombsIconAlpha);
    DrawGraph(left, top, GuiImage(kGuiBomb), true);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    const unsigned int colour = marked ? GetColor(255, 80, 60) : GetColor(255, 255, 255);
    DrawTextAlignedBold(left + kBombCountOffset, top + kBombCountLift, colour, kFontNumbers,
                        AlignLeft, 1, 1, "x " + IntToText(bombs, 1));
    DrawDrain(centreX, top);
    if (frenzy <= 0) return;
    const double fill = frenzyMax > 0 ? static_cast<double>(frenzy) / frenzyMax : 0;
    DrawCappedGauge(centreX - kHealthHalfWidth, kFrenzyTop, centreX + kHealthHalfWidth,
                    kFrenzyBottom, fill, kFrenzyColour);
    // Named beside the bombs, where the drain's figure stands (the frenzy stops the drain): on
    // its own cyan gauge the word did not read.
    DrawTextAlignedBold(centreX + kHealthHalfWidth + kGaugeCapWidth, top + kBombCountLift,
                        ToKitColor(kFrenzyColour), kFontNumbers, AlignRight, 1, 1, Tr("Frenzy"));
}

void CPlayer::DrawDrain(int centreX, int top) const {
    if (drainCause == HurtNone || drainPerSecond <= 0) return;
    const std::string text =
        Fill(Tr("-%s/秒 %s"), {OneDecimal(drainPerSecond), DrainCauseText(drainCause)});
    const int width = TextWidth(kFontNumbers, kDrainScale, text);
    const double scale = width > kDrainRoom ? kDrainScale * kDrainRoom / width : kDrainScale;
    DrawTextAlignedBold(centreX + kHealthHalfWidth + kGaugeCapWidth, top + kBombCountLift,
                        ToKitColor(kDrainColour), kFontNumbers, AlignRight, scale, scale, text);
}
