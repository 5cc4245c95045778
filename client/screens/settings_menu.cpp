#include "client/screens/settings_menu.h"

#include <iterator>
#include <string>
#include <vector>

#include "client/base/frame_state.h"
#include "client/base/game_settings.h"
#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/input/menu_keys.h"
#include "client/screens/controls_page.h"
#include "client/screens/menu_list.h"
#include "client/screens/menu_panel.h"
#include "client/screens/volume_page.h"
#include "common/text_catalogue.h"
#include "kit/draw/graphics.h"

SettingsMenu settingsMenu;

namespace {

constexpr int kTopItems = 8;
constexpr int kTopItemTop = 195;
constexpr int kTopItemStep = 40;
constexpr int kBackRow = kActionCount;  // the row after the eight actions
constexpr int kPageRows = kBackRow + 1;
// A held Up or Down moves one row on the press and then every eighth frame.
constexpr int kRowRepeat = 8;

// The chosen row's bar, nearly as wide as the page's panel (130..670): the binding's column,
// centred at 500, keeps "> Input Key <" inside it.
constexpr int kRowHalfWidth = 240;
constexpr int kBackRowY = 475;
constexpr int kSettingsHintY = 535;

bool KeyboardPage() {
    return settingsMenu.menuCursor == SettingsKeyboard;
}
int PageColumns() {
    return KeyboardPage() ? kKeySets : kDeviceSlots;
}

// The next language in the list (or the one before), shown at once and kept in settings.ini.
void SwitchLanguage(int step) {
    constexpr int count = static_cast<int>(std::size(kLanguages));
    int index = 0;
    while (index < count && kLanguages[index].language != LanguageInUse()) ++index;
    const Language next = kLanguages[WrapCursor(index + step, count)].language;
    UseLanguage(next);
    gameSettings.language = next;
    WriteGameSettings();
}

void UpdateTopMenu() {
    SettingsMenu& menu = settingsMenu;
    MoveMenuCursor(menu.menuCursor, kTopItems);
    if (menu.menuCursor == SettingsLanguage) {
        if (MenuPressed(ActionLeft)) SwitchLanguage(-1);
        if (MenuPressed(ActionRight)) SwitchLanguage(1);
    }
    if (MenuChosen()) {
        switch (menu.menuCursor) {
            case SettingsLanguage:
                SwitchLanguage(1);
                break;
            case SettingsBack:
                menu.settingsDone = true;
                break;
            case SettingsControls:
                menu.menuMode = SettingsShowControls;
                break;
            case SettingsVolume:
                OpenVolumePage();
                menu.menuMode = SettingsShowVolume;
                break;
            case SettingsHints:
                gameSettings.hintsOn = !gameSettings.hintsOn;
                WriteGameSettings();
                break;
            case SettingsGhost:
                gameSettings.ghostOn = !gameSettings.ghostOn;
                WriteGameSettings();
                break;
            default:
                menu.menuMode = SettingsPage;
                menu.bindRow = 0;
                menu.bindColumn = 0;
                break;
        }
    } else if (MenuBack()) {
        menu.settingsDone = true;
    }
}

void UpdatePage() {
    SettingsMenu& menu = settingsMenu;
    MoveMenuCursorHeld(menu.bindRow, kPageRows, kRowRepeat);
    MoveMenuCursorSideways(menu.bindColumn, PageColumns());
    if (MenuChosen()) {
        menu.menuMode = menu.bindRow == kBackRow ? SettingsTopMenu : SettingsWaiting;
    } else if (MenuBack()) {
        menu.menuMode = SettingsTopMenu;
    }
}

// Every key that went down this frame is taken in turn, so the highest code wins; the
// "superend" key (Escape) leaves the binding as it was. The Decide key that opened the wait is
// already held longer than one frame and is not taken.
void WaitForKey() {
    SettingsMenu& menu = settingsMenu;
    if (frameState.textInputActive) return;
    for (int code = 0; code < kKeyCodes; ++code) {
        if (keyHold[code] != 1) continue;
        if (code != hotKeys.superend) {
            keySets[menu.bindColumn][menu.bindRow] = code;
            ApplyKeySets();
        } else {
            TakeSuperendPress();  // Escape cancelled the wait: letting it go is no step back
        }
        menu.menuMode = SettingsPage;
    }
}

// The pad with the column's number is listened to; Escape held cancels.
void WaitForButton() {
    SettingsMenu& menu = settingsMenu;
    if (!frameState.textInputActive && HotKeyState(hotKeys.superend) > 0) {
        TakeSuperendPress();
        menu.menuMode = SettingsPage;
    }
    for (int bit = 0; bit < kPadBits; ++bit) {
        if (padHold[menu.bindColumn][bit] != 1) continue;
        DeviceOf(menu.bindColumn)->buttons[menu.bindRow] = bit;
        menu.menuMode = SettingsPage;
    }
}

double Scale(bool selected) {
    return selected ? 1.0 : 0.7;
}

// The top menu's items, in the language shown. The language line is named in both languages and
// names the language in its own script, so a player who cannot read the other one still finds the
// way back; the hints and ghost lines say whether each is on.
std::vector<std::string> TopItemTexts() {
    return {Tr("キーボード"),
            Tr("コントローラ"),
            Tr("操作方法"),
            Tr("音量"),
            Fill(Tr("言語 / Language  < %s >"), {NameOf(LanguageInUse()).nativeName}),
            gameSettings.hintsOn ? Tr("ヒント: オン") : Tr("ヒント: オフ"),
            gameSettings.ghostOn ? Tr("ゴースト: オン") : Tr("ゴースト: オフ"),
            Tr("戻る")};
}

void DrawTopMenu() {
    DrawMenuPage({150, 70, 650, 540});  // wide enough for the hint and the language line
    DrawMenuHeading(120, Tr("コンフィグ"));
    DrawMenuItems(400, kTopItemTop, kTopItemStep, TopItemTexts(), settingsMenu.menuCursor);
    DrawMenuKeysHint(505);
}

// What the keys do here: Enter starts a rebind, Left and Right switch the key set (or the player);
// while a key is awaited, how to give one or to stop.
void DrawPageHint() {
    const SettingsMenu& menu = settingsMenu;
    if (menu.menuMode == SettingsWaiting) {
        DrawMenuHint(kSettingsHintY + 10,
                     KeyboardPage() ? Tr("割り当てるキーを押してください / Escape でやめる")
                                    : Tr("割り当てるボタンを押してください / Escape でやめる"));
        return;
    }
    DrawMenuHint(kSettingsHintY, Tr("上下で選択 / 掘る・Enter で割り当て変更 / Escape で戻る"));
    DrawMenuHint(kSettingsHintY + 20, KeyboardPage() ? Tr("左右でキーボード 1・2 を切り替え")
                                                     : Tr("左右でプレイヤーを切り替え"));
}

std::string BindingName(int row) {
    const SettingsMenu& menu = settingsMenu;
    if (menu.menuMode == SettingsWaiting && menu.bindRow == row) return Tr("> Input Key <");
    if (KeyboardPage()) return KeyName(keySets[menu.bindColumn][row]);
    return ButtonName(DeviceOf(menu.bindColumn)->buttons[row]);
}

void DrawPage() {
    const SettingsMenu& menu = settingsMenu;
    const unsigned int white = GetColor(255, 255, 255);
    const unsigned int grey = GetColor(200, 200, 200);
    const std::string column = std::to_string(menu.bindColumn + 1);
    DrawMenuPage({130, 50, 670, 580});
    const int chosenY = menu.bindRow == kBackRow ? kBackRowY : 210 + 30 * menu.bindRow;
    DrawMenuMarker(400, chosenY, kRowHalfWidth);
    DrawTextAligned(400, 90, white, 2, AlignCentre, 0.8, 0.8,
                    KeyboardPage() ? Tr("キーボード コンフィグ") : Tr("コントローラ コンフィグ"));
    DrawTextAligned(400, 150, white, 1, AlignCentre, 0.8, 0.8,
                    Fill(KeyboardPage() ? Tr("キーボード %s") : Tr("プレイヤー %s"), {column}));
    for (int row = 0; row < kActionCount; ++row) {
        double scale = Scale(menu.bindRow == row);
        int y = 210 + 30 * row;
        DrawTextAligned(300, y, white, 1, AlignCentre, scale, scale, ActionName(row));
        DrawTextAligned(500, y, grey, 1, AlignCentre, scale, scale, BindingName(row));
    }
    double scale = Scale(menu.bindRow == kBackRow);
    DrawTextAligned(400, kBackRowY, white, 1, AlignCentre, scale, scale, Tr("戻る"));
    DrawPageHint();
}

}  // namespace

void ResetSettingsMenu() {
    settingsMenu = SettingsMenu{};
}

bool UpdateSettingsMenu() {
    switch (settingsMenu.menuMode) {
        case SettingsTopMenu:
            UpdateTopMenu();
            break;
        case SettingsPage:
            UpdatePage();
            break;
        case SettingsShowControls:
            if (UpdateControlsPage()) settingsMenu.menuMode = SettingsTopMenu;
            break;
        case SettingsShowVolume:
            if (UpdateVolumePage()) settingsMenu.menuMode = SettingsTopMenu;
            break;
        default:
            if (KeyboardPage()) {
                WaitForKey();
            } else {
                WaitForButton();
            }
            break;
    }
    return settingsMenu.settingsDone;
}

void DrawSettingsMenu() {
    switch (settingsMenu.menuMode) {
        case SettingsTopMenu:
            DrawTopMenu();
            break;
        case SettingsShowControls:
            DrawControlsPage();
            break;
        case SettingsShowVolume:
            DrawVolumePage();
            break;
        default:
            DrawPage();
            break;
    }
}
