#include <algorithm>
#include <cmath>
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

// The experience bar of a tool: 96 pixels beside its material name.
constexpr int kToolBarLeft = 6;
constexpr int kToolBarWidth = 96;
// The health gauge: 128 pixels centred under the tools.
constexpr int kHealthHalfWidth = 64;
constexpr int kHealthTop = 100;
constexpr int kHealthBottom = 116;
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

}  // namespace

void CPlayer::DrawToolBlock(int centreX, int top, int level, int exp, const char* label) const {
    DrawTextAligned(centreX - 6, top + 30, GetColor(255, 255, 255), kFontLarge, AlignRight, 1, 1,
                    Tr(Tier(level).material));
    DrawTextAligned(centreX + 6, top + 34, GetColor(200, 200, 200), kFontSmall, AlignLeft, 1, 1,
                    label);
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
    DrawGaugePiece(kGaugeBack, left, top + 18, left + kToolBarWidth, top + 28);
    DrawGaugePiece(kGaugeFrame, left, top + 18, left + kToolBarWidth, top + 28);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 180);
    DrawGaugePiece(kGaugeFill, left, top + 18, left + kToolBarWidth * fill, top + 28);
    SetDrawBright(255, 255, 255);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawTextAlignedBold(left, top + 17, GetColor(220, 220, 180), kFontNumbers, AlignLeft, 1, 1,
                        text);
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

    DrawTextAlignedBold(centreX, kHealthTop, GetColor(50, 240, 50), kFontNumbers, AlignCentre, 1, 1,
                        Whole(hp) + " / " + Whole(maxHp));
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
    if (frenzy <= 0) return;
    const double fill = frenzyMax > 0 ? static_cast<double>(frenzy) / frenzyMax : 0;
    DrawCappedGauge(centreX - kHealthHalfWidth, kFrenzyTop, centreX + kHealthHalfWidth,
                    kFrenzyBottom, fill, kFrenzyColour);
    DrawTextAligned(centreX, kFrenzyTop, ToKitColor(kFrenzyColour), kFontNumbers, AlignCentre, 1, 1,
                    Tr("Frenzy"));
}
