/*
 * Runs the pause menu as a small state machine on one shared menu object. Each frame goes to the
 * page in view; a subpage reports true when it is done, which brings the main page back, and the
 * main page handles the list and the leave question. Opening and closing also switch
 * frameState.menuOverPlay, which the play screen reads to hide its prompts, so both flags should
 * change together through OpenPauseMenu and ClosePauseMenu.
 */
#include "client/screens/pause_menu.h"

#include <string>
#include <vector>

#include "client/base/frame_state.h"
#include "client/input/input.h"
#include "client/input/menu_keys.h"
#include "client/screens/controls_page.h"
#include "client/screens/hints_page.h"
#include "client/screens/menu_list.h"
#include "client/screens/menu_panel.h"
#include "client/screens/volume_page.h"
#include "common/text_catalogue.h"

PauseMenu pauseMenu;

namespace {
// Has to match both kMainTexts and PauseMenuItem in number and order: the cursor picks the text
// drawn as well as the case run.
constexpr int kMainItems = 5;
constexpr PanelBox kPausePanel = {210, 105, 590, 550};
constexpr int kPauseItemsY = 255;
constexpr int kPauseItemStep = 50;
const std::vector<std::string> kMainTexts = {TrMark("再開"), TrMark("操作方法"), TrMark("音量"),
                                             TrMark("ヒント"), TrMark("タイトルへ")};

PauseMenuResult Close(PauseMenuResult result) {
    ClosePauseMenu();
    return result;
}

PauseMenuResult UpdateMain() {
    PauseMenu& menu = pauseMenu;
    // An open question takes the whole frame: the cursor stays put and Back does not resume the
    // run. Any answer but yes keeps the pause menu open.
    if (menu.confirm.open) {
        ConfirmAnswer answer = UpdateConfirm(menu.confirm);
        return answer == ConfirmYes ? Close(PauseMenuLeaves) : PauseMenuStays;
    }
    MoveMenuCursor(menu.cursor, kMainItems);
    // Tested before the choice, so Back wins when both are pressed in one frame.
    if (MenuBack() || MenuPressed(ActionPause)) return Close(PauseMenuResumes);
    if (!MenuChosen()) return PauseMenuStays;
    switch (menu.cursor) {
        case PauseResume:
            return Close(PauseMenuResumes);
        case PauseControls:
            menu.page = PausePageControls;
            break;
        case PauseVolume:
            // The volume page has an opening call that comes before its first update; the other
            // two pages are entered by the page number alone.
            OpenVolumePage();
            menu.page = PausePageVolume;
            break;
        case PauseHints:
            menu.page = PausePageHints;
            break;
        case PauseToTitle:
            // Nothing is left yet: the answer is read by the branch at the top in later frames.
            OpenConfirm(menu.confirm, frameState.onlineActive ? Tr("セッションを抜けてタイトルへ？")
                                                              : Tr("この回をやめてタイトルへ？"));
            break;
    }
    return PauseMenuStays;
}
}  // namespace

void OpenPauseMenu() {
    // A fresh object puts the cursor back on the first item and the main page in view, whatever
    // the last visit left behind.
    pauseMenu = PauseMenu{};
    pauseMenu.open = true;
    frameState.menuOverPlay = true;
}

void ClosePauseMenu() {
    pauseMenu.open = false;
    pauseMenu.confirm.open = false;
    frameState.menuOverPlay = false;
}

PauseMenuResult UpdatePauseMenu() {
    if (!pauseMenu.open) return PauseMenuStays;
    switch (pauseMenu.page) {
        case PausePageControls:
            // Returns without running the main page, so the press that ended the subpage is not
            // also read there in this frame.
            if (UpdateControlsPage()) pauseMenu.page = PausePageMain;
            return PauseMenuStays;
        case PausePageVolume:
            if (UpdateVolumePage()) pauseMenu.page = PausePageMain;
            return PauseMenuStays;
        case PausePageHints:
            if (UpdateHintsPage()) pauseMenu.page = PausePageMain;
            return PauseMenuStays;
        default:
            return UpdateMain();
    }
}

void DrawPauseMenu(bool online) {
    if (!pauseMenu.open) return;
    switch (pauseMenu.page) {
        case PausePageControls:
            DrawControlsPage();
            return;
        case PausePageVolume:
            DrawVolumePage();
            return;
        case PausePageHints:
            DrawHintsPage();
            return;
        default:
            break;
    }
    DrawMenuPage(kPausePanel);
    DrawMenuHeading(150, Tr("ポーズ"));
    if (online) DrawMenuHint(200, Tr("オンラインではゲームは止まりません"));
    // The question stands alone: the items beneath it would show through its edges.
    if (pauseMenu.confirm.open) {
        DrawConfirm(pauseMenu.confirm);
        return;
    }
    DrawMenuItems(400, kPauseItemsY, kPauseItemStep, kMainTexts, pauseMenu.cursor);
    DrawMenuHint(520, Tr("上下で選択 / 掘る・Enter で決定 / Escape で再開"));
}
