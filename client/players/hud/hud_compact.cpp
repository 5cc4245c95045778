#include <algorithm>
#include <cmath>
#include <string>

#include "client/base/frame_state.h"
#include "client/base/resources.h"
#include "client/base/text_draw.h"
#include "client/players/hud/hud_gauge.h"
#include "client/players/hud/hud_layout.h"
#include "client/players/player.h"
#include "client/players/player_online.h"
#include "client/players/tiers.h"
#include "client/world/map_draw.h"
#include "common/asset_names.h"
#include "common/text_catalogue.h"
#include "common/text_utils.h"
#include "kit/draw/graphics.h"

namespace {

// Two side columns of four rows: even indices on the left, odd ones on the right.
constexpr int kLeftColumnX = 10;
constexpr int kRightColumnX = 790;
constexpr int kRowHeight = 56;
constexpr int kFirstRowTop = 20;
constexpr int kCompactGaugeWidth = 128;
constexpr int kCompactGaugeHeight = 16;
constexpr int kCompactGaugeDrop = 11;
constexpr int kFadedAlpha = 110;
// The dark backing behind each panel reaches from the column's edge past the depth read-out, and
// down past the materials line (only the name's height before joining).
constexpr int kBackingMargin = 6;
constexpr int kBackingWidth = 196;
constexpr int kBackingAbove = 5;
constexpr int kBackingBelowName = 18;
constexpr int kBackingBelowPanel = 45;
// The pickaxe's and the armour's material names share this much of the row from the column's
// edge, up to the bomb icon; a pair too wide for it is drawn smaller.
constexpr int kMaterialsWidth = 96;
constexpr int kMaterialsGap = 6;
constexpr double kMaterialsScale = 0.8;
// The depth read-out turns bluish above the local player and reddish below, fully at 1600 px.
constexpr int kDepthColourRange = 1600;
constexpr int kDepthColourSteps = 200;

Rgb FrenzyPanelColour(double ratio, int& blink) {
    if (ratio > kHealthLow) {
        blink = 0;
        return {0, 255, 255};
    }
    const Rgb colour{255 - 6 * blink, 127 - 3 * blink, 0};
    if (++blink > kBlinkPeriod) blink = 0;
    return colour;
}

// The depth colour of a player d pixels below (positive) or above (negative) the local player.
Rgb DepthColour(double d) {
    if (d == 0) return {};
    const int t = static_cast<int>(std::min(std::fabs(d), double{kDepthColourRange})) *
                  kDepthColourSteps / kDepthColourRange;
    if (d < 0) return {255 - t, 255 - t / 2, 255};
    return {255, 255 - t / 2, 255 - t};
}

void DrawBacking(int columnX, bool left, int rowTop, bool nameOnly) {
    const int x1 = left ? columnX - kBackingMargin : columnX - kBackingWidth;
    const int x2 = left ? columnX + kBackingWidth : columnX + kBackingMargin;
    const int bottom = rowTop + (nameOnly ? kBackingBelowName : kBackingBelowPanel);
    DrawHudBacking(x1, rowTop - kBackingAbove, x2, bottom);
}

// The pickaxe's material, then the armour's, from the column's edge inwards: laid out by their
// measured widths, so that a long name never runs into the other.
void DrawMaterials(int columnX, bool left, int y, const std::string& pick,
                   const std::string& armour) {
    const int pickWidth = TextWidth(kFontNumbers, kMaterialsScale, pick);
    const int armourWidth = TextWidth(kFontNumbers, kMaterialsScale, armour);
    const int wanted = pickWidth + kMaterialsGap + armourWidth;
    const double shrink = wanted > kMaterialsWidth ? double{kMaterialsWidth} / wanted : 1.0;
    const double scale = kMaterialsScale * shrink;
    const int pickX = left ? columnX : columnX - kMaterialsWidth;
    const int armourX = pickX + static_cast<int>((pickWidth + kMaterialsGap) * shrink);
    DrawTextAlignedBold(pickX, y, GetColor(255, 255, 255), kFontNumbers, AlignLeft, scale, scale,
                        pick);
    DrawTextAlignedBold(armourX, y, GetColor(210, 210, 210), kFontNumbers, AlignLeft, scale, scale,
                        armour);
}

}  // namespace

// Every text with the two-pixel black outline the HUD numbers have, on a dark backing: the panels
// lie over the sky and the lit ground alike.
void CPlayer::DrawCompactPanel() {
    const bool left = index % 2 == 0;
    const int columnX = left ? kLeftColumnX : kRightColumnX;
    const int align = left ? AlignLeft : AlignRight;
    const int rowTop = (index / 2) * kRowHeight + kFirstRowTop;
    DrawBacking(columnX, left, rowTop, !joined);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    if (!joined || dead) SetDrawBlendMode(DX_BLENDMODE_ALPHA, kFadedAlpha);
    DrawTextAlignedBold(columnX, rowTop, GetColor(255, 255, 255), kFontSmall, align, 1, 1, name);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    if (!joined) {
        SetDrawMode(DX_DRAWMODE_NEAREST);
        return;
    }

    SetDrawMode(DX_DRAWMODE_NEAREST);
    const double ratio = std::max(hp / maxHp, 0.0);
    if (!dead) {
        const Rgb colour =
            frenzy > 0 ? FrenzyPanelColour(ratio, panelBlink) : HealthColour(ratio, panelBlink);
        const int x1 = left ? columnX : columnX - kCompactGaugeWidth;
        DrawCappedGauge(x1, rowTop + kCompactGaugeDrop, x1 + kCompactGaugeWidth,
                        rowTop + kCompactGaugeDrop + kCompactGaugeHeight, ratio, colour, !left);
    }

    SetDrawMode(DX_DRAWMODE_BILINEAR);
    const int a = left ? -1 : 1;
    if (dead) {
        DrawTextAlignedBold(columnX - 6 * a, rowTop + 15, GetColor(180, 50, 50), kFontNumbers,
                            align, 0.9, 0.9, Tr("DEAD"));
    } else {
        // White, as the local panel's number: green on the green gauge did not read.
        DrawTextAlignedBold(columnX - 6 * a, rowTop + 15, GetColor(255, 255, 255), kFontNumbers,
                            align, 0.9, 0.9, Whole(hp));
        DrawMaterials(columnX, left, rowTop + 30, Tr(Tier(pickLevel).material),
                      Tr(Tier(armourLevel).material));
        DrawRotaGraph(columnX - 114 * a - 10, rowTop + 29, 0.6, 0, GuiImage(kGuiBomb), true);
        // As large as the materials' figures would blur a single digit into its outline.
        DrawTextAlignedBold(columnX - 114 * a + 14, rowTop + 30, GetColor(255, 200, 130),
                            kFontNumbers, AlignRight, 1, 1, IntToText(bombs, 1));
        const int row = std::clamp(PixelToCell(y), -1, map.endDepth - 1) + 1;
        const CPlayer* local = playerOnline.localPlayer;
        const Rgb depthColour = DepthColour(local ? y - local->y : 0);
        DrawTextAlignedBold(columnX - 134 * a, rowTop + 18, ToKitColor(depthColour), kFontNumbers,
                            align, 1, 1, IntToText(row, 1) + "m");
    }
    if (frameState.debugOverlayOn) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
        DrawTextAlignedBold(columnX - 128 * a, rowTop, GetColor(255, 255, 255), kFontSmall, -a, 0.9,
                            0.9, IntToText(roundTrip, 1));
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    SetDrawMode(DX_DRAWMODE_NEAREST);
}
