#pragma once
#include <string>
// The program's window and its life: settings made before KitInit, the message pump, focus and
// presenting the back buffer.

int ChangeWindowMode(bool windowed);
int SetGraphMode(int width, int height, int colourBits, int refreshRate);
int SetMainWindowText(const std::string& title);
// The window's class (X11) or application id (Wayland), by which desktops match the window to
// its desktop entry; before KitInit.
int SetWindowClass(const std::string& name);
// The window icon: the kit loads res/gui/icon.png; the id is kept for the caller's record.
int SetWindowIconID(int id);
int SetWindowSizeChangeEnableFlag(bool enable, bool fitScreen);
int SetAlwaysRunFlag(bool on);
int SetWaitVSyncFlag(bool on);
// Scale the picture by whole multiples only (crisp pixels), letterboxed.
int SetIntegerScaling(bool on);
int SetOutApplicationLogValidFlag(bool on);
int SetDoubleStartValidFlag(bool on);

// Starts the window, renderer, audio and input. Returns 0, or -1 when the kit cannot start
// (for example no display without --headless).
int KitInit();
int KitEnd();

// Pumps window events, feeds the input state, writes due screenshots. Returns -1 once the window
// was closed (or a stop signal or the frame limit arrived), else 0.
int ProcessMessage();
// 1 while the window has the input focus.
int GetActiveFlag();
// Presents the back buffer to the window.
int ScreenFlip();
bool KitIsHeadless();
// Full screen now (Alt+Enter and F11 switch it while running, counted by KitFullScreenToggles).
bool KitIsFullScreen();
int KitFullScreenToggles();
// Screenshots the player saved with F12 so far.
int KitScreenshotsSaved();
