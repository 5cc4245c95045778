#pragma once
// What the window side needs from the automation: the scripted pads, the close and the
// screenshots due after an iteration.

// A new run: iterations count from 1 again and the script replays from its start.
void KitAutomationStart();
// The run is over: the script is forgotten.
void KitAutomationEnd();
// The number of pads the loaded script uses (its highest pad number + 1), 0 without a script.
int KitScriptPadCount();
// True once the script closed the window.
bool KitScriptClosed();
// Writes the screenshots due after the current iteration.
void KitWriteDueScreenshots();
// A key goes down or up, from the window or from a script: the window's own keys (F12 saves a
// screenshot; Alt+Enter and F11 switch full screen) act here, every key then reaches the game
// except the Enter of Alt+Enter.
void KitWindowKey(int code, bool down, bool repeat);
