#pragma once
// The settings scene: a top menu and two pages that rebind the eight actions of the two keyboard
// key sets and of the four device slots' pad buttons (a change takes effect at once; the file is
// written at shut-down), the controls page, the volume page and the language line (Decide, Left
// or Right switches the language at once and writes settings.ini), the hints line (Decide
// switches the newcomer hints on or off) and the ghost line (Decide switches the ghost on or off).

enum SettingsItem {
    SettingsKeyboard = 0,
    SettingsJoypad = 1,
    SettingsControls = 2,
    SettingsVolume = 3,
    SettingsLanguage = 4,
    SettingsHints = 5,  // switches the newcomer hint lines on and off
    SettingsGhost = 6,  // switches the ghost of the best recorded run on and off
    SettingsBack = 7
};
enum SettingsMode {
    SettingsTopMenu = 0,
    SettingsPage = 1,
    SettingsWaiting = 2,
    SettingsShowControls = 3,
    SettingsShowVolume = 4
};

struct SettingsMenu {
    int menuCursor = SettingsKeyboard;  // the top menu item, also the page shown
    int menuMode = SettingsTopMenu;
    int bindRow = 0;     // 0..7 an action, 8 the page's "戻る"
    int bindColumn = 0;  // keyboard page: key set; joypad page: device slot
    bool settingsDone = false;
};

extern SettingsMenu settingsMenu;

// Entering the scene always starts at the top menu.
void ResetSettingsMenu();
// Once per frame in the settings scene; true once the players have left the menu.
bool UpdateSettingsMenu();
void DrawSettingsMenu();
