#pragma once
#include "client/screens/confirm_dialog.h"
// The pause menu over a run: 再開, 操作方法, 音量, ヒント (the newcomer hints shown so far) and
// タイトルへ (asked again before the run is thrown away). Offline the run stands still while it is
// open; online the server's world goes on and only the local player's keys are held back for the
// menu.

enum PauseMenuPage {
    PausePageMain = 0,
    PausePageControls = 1,
    PausePageVolume = 2,
    PausePageHints = 3
};
enum PauseMenuItem {
    PauseResume = 0,
    PauseControls = 1,
    PauseVolume = 2,
    PauseHints = 3,
    PauseToTitle = 4
};
enum PauseMenuResult { PauseMenuStays = 0, PauseMenuResumes = 1, PauseMenuLeaves = 2 };

struct PauseMenu {
    bool open = false;
    int page = PausePageMain;
    int cursor = PauseResume;
    ConfirmDialog confirm;
};

extern PauseMenu pauseMenu;

void OpenPauseMenu();
void ClosePauseMenu();
// Once per frame while open. Back or the pause key on the main page resumes; タイトルへ answered
// yes leaves. The menu is closed on either result.
PauseMenuResult UpdatePauseMenu();
// online: the heading says the game runs on.
void DrawPauseMenu(bool online);
