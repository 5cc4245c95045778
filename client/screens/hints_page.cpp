/*
 * Lists the hints already shown, one per row, or a single line when there are none. The list is
 * fetched at each draw and the page keeps no state of its own.
 */
#include "client/screens/hints_page.h"

#include "client/base/text_draw.h"
#include "client/input/menu_keys.h"
#include "client/players/actions/first_hints.h"
#include "client/screens/menu_panel.h"
#include "common/text_catalogue.h"
#include "kit/draw/graphics.h"

namespace {
constexpr PanelBox kHintsPanel = {40, 90, 760, 540};
constexpr int kHintsHeadingY = 140;
constexpr int kHintsFirstRowY = 200;
// Seven hints end at y 440; an eighth would be at 480, close to the back hint at 500.
constexpr int kHintsRowStep = 40;
constexpr int kHintsBackY = 500;
constexpr double kHintsScale = 0.55;
}  // namespace

bool UpdateHintsPage() {
    return MenuChosen() || MenuBack();
}

void DrawHintsPage() {
    DrawMenuPage(kHintsPanel);
    DrawMenuHeading(kHintsHeadingY, Tr("ヒント"));
    const unsigned int colour = GetColor(255, 230, 150);
    int y = kHintsFirstRowY;
    for (const char* hint : HintsShownSoFar()) {
        DrawTextAligned(400, y, colour, 1, AlignCentre, kHintsScale, kHintsScale, Tr(hint));
        y += kHintsRowStep;
    }
    // y has not moved, so the loop drew nothing and the first row is free for the message.
    if (y == kHintsFirstRowY) {
        DrawTextAligned(400, y, GetColor(255, 255, 255), 1, AlignCentre, kHintsScale, kHintsScale,
                        Tr("まだヒントは出ていません"));
    }
    DrawMenuHint(kHintsBackY, Tr("決定・戻るキーで戻る"));
}
