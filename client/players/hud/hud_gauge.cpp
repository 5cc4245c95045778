/*
 * Supplies the number text, health colour, stretched gauges and dark backing that the heads-up
 * display is put together from. Nothing is kept here between calls: the pulse of low health lives
 * in the caller's blink counter. DrawGaugePiece draws with the tint and blend already set, while
 * DrawCappedGauge ends with a white tint and DrawHudBacking with blending off, so a caller that
 * needs its own must set it again afterwards.
 */
#include "client/players/hud/hud_gauge.h"

#include <algorithm>
#include <cmath>

#include "client/base/resources.h"
#include "common/text_utils.h"
#include "kit/draw/graphics.h"

namespace {

constexpr int kBlinkFade = 6;
// Dark enough that the display's lightest grey keeps a contrast of 4.5 to 1 over a white ground.
constexpr int kHudBackingAlpha = 170;

}  // namespace

std::string Whole(double value) {
    // Halves go up: 2.5 gives 3 and -2.5 gives -2.
    return IntToText(static_cast<int>(std::floor(value + 0.5)), 1);
}

Rgb HealthColour(double ratio, int& blink) {
    if (ratio > kHealthFine) {
        blink = 0;
        return {0, 255, 0};
    }
    if (ratio > kHealthLow) {
        blink = 0;
        return {255, 255, 0};
    }
    // blink runs from 0 to 30 here, so red falls from 255 to 75 and then jumps back, a cycle of 31
    // frames.
    const Rgb colour{255 - kBlinkFade * blink, 0, 0};
    if (++blink > kBlinkPeriod) blink = 0;
    return colour;
}

void DrawGaugePiece(const SubImage& piece, double x1, double y1, double x2, double y2) {
    DrawExtendGraphF(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                     static_cast<float>(y2), GuiImage(piece), true);
}

void DrawCappedGauge(int x1, int y1, int x2, int y2, double fill, const Rgb& tint, bool fromRight) {
    // The clamp keeps the fill inside the frame: 0.25 of a 128-pixel gauge is 32 pixels, and 1.2
    // still stops at 128.
    const double share = std::clamp(fill, 0.0, 1.0) * (x2 - x1);
    SetDrawBright(255, 255, 255);
    DrawGaugePiece(kGaugeBack, x1, y1, x2, y2);
    SetDrawBrightRgb(tint);
    DrawGraph(x1 - kGaugeCapWidth, y1, GuiImage(kGaugeLeftCap), true);
    DrawGraph(x2, y1, GuiImage(kGaugeRightCap), true);
    DrawGaugePiece(kGaugeFrame, x1, y1, x2, y2);
    if (fromRight) {
        DrawGaugePiece(kGaugeFill, x2 - share, y1, x2, y2);
    } else {
        DrawGaugePiece(kGaugeFill, x1, y1, x1 + share, y2);
    }
    SetDrawBright(255, 255, 255);
}

void DrawHudBacking(int x1, int y1, int x2, int y2) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, kHudBackingAlpha);
    DrawBox(x1, y1, x2, y2, GetColor(0, 0, 0), true);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
