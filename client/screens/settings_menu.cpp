#include "client/screens/settings_menu.h"

#include <iterator>
#include <string>

#include "client/base/frame_state.h"
#include "client/base/game_settings.h"
#include "client/base/text_catalogue.h"
#include "client/base/text_draw.h"
#include "client/input/input.h"
#include "client/input/menu_keys.h"
#include "client/screens/controls_page.h"
#include "client/screens/menu_panel.h"
#include "client/screens/volume_page.h"
#include "kit/draw/graphics.h"

SettingsMenu settingsMenu;

namespace {

constexpr int kTopItems = 6;
constexpr int kBackRow = kActionCount;  // the row after the eight actions
constexpr int kPageRows = kBackRow + 1;
// A held Up or Down moves one row on the press and then every eighth frame.
constexpr int kRowRepeat = 8;

constexpr int kPageBackdropAlpha = 170;

constexpr const char* kTopItemTexts[kTopItems] = {TrMark("キーボード"),   TrMark("コントローラ"),
                                                  TrMark("操作方法"),     TrMark("音量"),
                                                  TrMark("言語  < %s >"), TrMark("戻る")};

bool Pressed(int action) {
    return MenuPressed(action);
}
bool Repeats(int action) {
    return MenuRepeats(action, kRowRepeat);
}
int Wrap(int value, int count) {
    return WrapCursor(value, count);
}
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
    const Language next = kLanguages[Wrap(index + step, count)].language;
    UseLanguage(next);
    gameSettings.language = next;
    WriteGameSettings();
}

void UpdateTopMenu() {
    SettingsMenu& menu = settingsMenu;
    if (Pressed(ActionUp)) menu.menuCursor = Wrap(menu.menuCursor - 1, kTopItems);
    if (Pressed(ActionDown)) menu.menuCursor = Wrap(menu.menuCursor + 1, kTopItems);
    if (menu.menuCursor == SettingsLanguage) {
        if (Pressed(ActionLeft)) SwitchLanguage(-1);
        if (Pressed(ActionRight)) SwitchLanguage(1);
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
    if (Repeats(ActionUp)) menu.bindRow = Wrap(menu.bindRow - 1, kPageRows);
    if (Repeats(ActionDown)) menu.bindRow = Wrap(menu.bindRow + 1, kPageRows);
    if (Pressed(ActionLeft)) menu.bindColumn = Wrap(menu.bindColumn - 1, PageColumns());
    if (Pressed(ActionRight)) menu.bindColumn = Wrap(menu.bindColumn + 1, PageColumns());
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

// The language line names the language in its own script, so a player who cannot read the
// other one still finds the way back.
std::string TopItemText(int item) {
    return Fill(Tr(kTopItemTexts[item]), {NameOf(LanguageInUse()).nativeName});
}

void DrawTopMenu() {
    const unsigned int white = GetColor(255, 255, 255);
    DrawTextAligned(400, 120, white, 2, AlignCentre, 0.8, 0.8, Tr("コンフィグ"));
    for (int item = 0; item < kTopItems; ++item) {
        double scale = Scale(settingsMenu.menuCursor == item);
        DrawTextAligned(400, 220 + 56 * item, white, 1, AlignCentre, scale, scale,
                        TopItemText(item));
    }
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
    DrawTextAligned(400, 540, white, 1, AlignCentre, scale, scale, Tr("戻る"));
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
            DrawMenuBackdrop(kPageBackdropAlpha);
            DrawControlsPage();
            break;
        case SettingsShowVolume:
            DrawMenuBackdrop(kPageBackdropAlpha);
            DrawVolumePage();
            break;
        default:
            DrawPage();
            break;
    }
}
