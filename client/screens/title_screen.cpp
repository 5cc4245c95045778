/*
 * Runs the title menu and draws it. Each frame the update either feeds the open quit question or
 * moves the cursor in frameState.titleCursor and reports the chosen item by its index. The draw
 * function reads the same cursor and the same quitConfirm, so both agree on whether the menu or
 * the question is showing.
 */
#include "client/screens/title_screen.h"

#include <string>
#include <vector>

#include "client/base/frame_state.h"
#include "client/input/menu_keys.h"
#include "client/screens/confirm_dialog.h"
#include "client/screens/menu_list.h"
#include "client/screens/menu_panel.h"
#include "client/screens/run_summary_draw.h"
#include "client/screens/screens.h"
#include "common/text_catalogue.h"

namespace {
// The order must match TitleItem, because the cursor is both the row drawn and the value returned.
const std::vector<std::string> kItemTexts = {TrMark("はじめる"), TrMark("オンライン"),
                                             TrMark("設定"), TrMark("ランキング"), TrMark("終了")};
static_assert(kTitleItemCount == 5);

constexpr PanelBox kTitlePanel = {230, 268, 570, 598};
constexpr int kTitleHintY = 580;
// The summary of a run just left, between the game's name and the menu.
constexpr int kTitleSummaryTop = 172;

ConfirmDialog quitConfirm;
}  // namespace

int UpdateTitleMenu() {
    if (quitConfirm.open) {
        return UpdateConfirm(quitConfirm) == ConfirmYes ? TitleQuit : kTitleNothingChosen;
    }
    MoveMenuCursor(frameState.titleCursor, kTitleItemCount);
    if (!MenuChosen()) return kTitleNothingChosen;
    // Quitting is the one item not returned directly: it opens the question, whose answer is read
    // from the next call on.
    if (frameState.titleCursor != TitleQuit) return frameState.titleCursor;
    OpenConfirm(quitConfirm, Tr("ゲームを終了しますか？"));
    return kTitleNothingChosen;
}

void DrawTitleScreen() {
    DrawGameName();
    DrawVersionCorner();
    // The question stands alone: the items beneath it would show through its edges.
    if (quitConfirm.open) {
        DrawConfirm(quitConfirm);
        return;
    }
    if (lastRunSummary.end == SummaryLeft) DrawRunSummaryPanel(lastRunSummary, kTitleSummaryTop);
    DrawPanel(kTitlePanel);
    DrawMenuItems(400, 300, 60, kItemTexts, frameState.titleCursor);
    DrawMenuHint(kTitleHintY, Tr("上下で選択 / 掘る・Enter で決定"));
}
