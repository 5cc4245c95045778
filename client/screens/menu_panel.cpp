/*
 * Draws the shared menu pieces at once, in call order, so each piece covers what was drawn before
 * it: a page is the backdrop, then the panel, then the caller's heading, items and hint. The
 * translucent pieces set alpha blending for themselves and end in no blending, so a caller that
 * fades its own texts has to set its blend mode after them. Panels are also reported to the text
 * box record, which therefore depends on the same order.
 */
#include "client/screens/menu_panel.h"

#include <algorithm>

#include "client/base/screen_size.h"
#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "common/text_catalogue.h"
#include "kit/draw/graphics.h"
#include "kit/draw/text_boxes.h"

namespace {
constexpr double kChosenScale = 1.0;
constexpr double kOtherScale = 0.7;
constexpr int kPageDim = 150;
constexpr int kPanelAlpha = 250;
constexpr int kMarkerAlpha = 70;
constexpr int kMarkerHalfHeight = 17;
constexpr int kMarkerPadding = 28;  // the bar reaches this far beyond the widest item
constexpr int kItemFont = 1;
constexpr int kReplayMarkHalfWidth = 7, kReplayMarkHalfHeight = 8;

void FillBox(int left, int top, int right, int bottom, unsigned int colour) {
    DrawBox(left, top, right, bottom, colour, true);
}

// A cursor of pixel steps pointing right, its tip at (x, y).
void DrawCursor(int x, int y, unsigned int colour) {
    // Six columns, two pixels wide, each lose a pixel at top and bottom: step 0 spans y - 6 to y +
    // 6, step 5 spans y - 1 to y + 1 and ends at x.
    for (int step = 0; step < 6; ++step) {
        FillBox(x - 12 + 2 * step, y - 6 + step, x - 10 + 2 * step, y + 6 - step, colour);
    }
}
}  // namespace

void DrawMenuBackdrop(int alpha) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    DrawBox(0, 0, kScreenWidth, kScreenHeight, GetColor(0, 0, 0), true);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DrawPanel(const PanelBox& box) {
    DrawPanelFaded(box, 255);
}

void DrawPanelFaded(const PanelBox& box, int opacity) {
    // Leaves before the blend mode is touched, so at opacity 0 the caller's mode stays as it was.
    if (opacity <= 0) return;
    const auto [left, top, right, bottom] = box;
    // The fill fades in proportion to its own limit of 250: opacity 128 gives 250 * 128 / 255 =
    // 125.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, kPanelAlpha * opacity / 255);
    FillBox(left, top, right, bottom, GetColor(22, 20, 34));
    // During a fade the texts beneath still show through, so they count as covered only at full
    // opacity.
    if (opacity >= 255) CoverTextBoxes(left, top, right, bottom);
    // The frame takes the opacity unscaled, so it ends fully solid around the slightly translucent
    // fill.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, opacity);
    // A dark edge, a two-pixel frame of warm stone and a thin inner shade, as the tiles have.
    DrawBox(left - 1, top - 1, right + 1, bottom + 1, GetColor(0, 0, 0), false);
    const unsigned int stone = GetColor(176, 150, 110);
    FillBox(left, top, right, top + 2, stone);
    FillBox(left, bottom - 2, right, bottom, stone);
    FillBox(left, top, left + 2, bottom, stone);
    FillBox(right - 2, top, right, bottom, stone);
    DrawBox(left + 2, top + 2, right - 2, bottom - 2, GetColor(92, 76, 60), false);
    // Corner studs.
    const unsigned int stud = GetColor(236, 214, 160);
    for (int x : {left, right - 2}) {
        for (int y : {top, bottom - 2}) FillBox(x, y, x + 2, y + 2, stud);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DrawMenuPage(const PanelBox& box) {
    DrawMenuBackdrop(kPageDim);
    DrawPanel(box);
}

void DrawMenuHeading(int y, const std::string& text) {
    DrawTextAligned(400, y, GetColor(255, 255, 255), 2, AlignCentre, 0.8, 0.8, text);
}

void DrawMenuMarker(int x, int y, int halfWidth) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, kMarkerAlpha);
    FillBox(x - halfWidth, y - kMarkerHalfHeight, x + halfWidth, y + kMarkerHalfHeight,
            GetColor(255, 214, 120));
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    // Drawn after the blend is reset, so the cursor is solid on the faint bar. With its tip 14
    // pixels in and a length of 12, it starts 2 pixels inside the bar's left end.
    DrawCursor(x - halfWidth + 14, y, GetColor(255, 214, 120));
}

void DrawMenuItems(int x, int y, int step, const std::vector<std::string>& items, int cursor) {
    int widest = 0;
    for (const std::string& item : items) {
        // Every item is measured translated and at the chosen scale, so the bar keeps one width as
        // the cursor moves. A widest item of 200 gives a half width of 100 + 28 = 128.
        widest = std::max(widest, TextWidth(kItemFont, kChosenScale, Tr(item)));
    }
    // A cursor outside the list, or an empty list, draws no marker.
    if (cursor >= 0 && cursor < static_cast<int>(items.size())) {
        DrawMenuMarker(x, y + step * cursor, widest / 2 + kMarkerPadding);
    }
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        double scale = i == cursor ? kChosenScale : kOtherScale;
        DrawTextAligned(x, y + step * i, GetColor(255, 255, 255), kItemFont, AlignCentre, scale,
                        scale, Tr(items[i]));
    }
}

void DrawReplayMark(int x, int y) {
    const unsigned int frame = GetColor(120, 210, 230);
    FillBox(x - kReplayMarkHalfWidth, y - kReplayMarkHalfHeight, x + kReplayMarkHalfWidth,
            y + kReplayMarkHalfHeight, frame);
    // The inset of 2 on each side leaves the first box visible as a two-pixel frame.
    FillBox(x - kReplayMarkHalfWidth + 2, y - kReplayMarkHalfHeight + 2,
            x + kReplayMarkHalfWidth - 2, y + kReplayMarkHalfHeight - 2, GetColor(20, 40, 50));
    // A play sign of pixel steps, its tip pointing right.
    for (int step = 0; step < 4; ++step) {
        FillBox(x - 3 + 2 * step, y - 4 + step, x - 1 + 2 * step, y + 4 - step, frame);
    }
}

void DrawMenuHint(int y, const std::string& text) {
    DrawTextAligned(400, y, GetColor(200, 200, 200), 1, AlignCentre, 0.5, 0.5, text);
}

void DrawMenuKeysHint(int y) {
    DrawMenuHint(y, Tr("上下で選択 / 掘る・Enter で決定 / Escape で戻る"));
}

std::string WithDigKey(const std::string& text) {
    std::string key;
    // Slots are tried in order until one gives a name that is not empty, so a device without one
    // is passed over.
    for (int slot = 0; slot < kDeviceSlots && key.empty(); ++slot) {
        key = DeviceBindingName(*DeviceOf(slot), ActionDig);
    }
    std::string line = text;
    const std::size_t at = line.find("{key}");
    // 5 is the length of "{key}". Just the first occurrence is replaced, and a text without it
    // comes back unchanged.
    if (at != std::string::npos) line.replace(at, 5, key);
    return line;
}
