#pragma once
// What the window side needs from the automation: the scripted pads, the close and the
// screenshots due after an iteration.

// Where scripted key events go: the window's key handler, so the window's own keys act on them
// as on real ones.
using KitKeySink = void (*)(int code, bool down, bool repeat);

// A new run: iterations count from 1 again and the script replays from its start; its key events
// go to keySink.
void KitAutomationStart(KitKeySink keySink);
// The run is over: the script is forgotten.
void KitAutomationEnd();
// The number of pads the loaded script uses (its highest pad number + 1), 0 without a script.
int KitScriptPadCount();
// True once the script closed the window.
bool KitScriptClosed();
// Writes the screenshots due after the current iteration.
void KitWriteDueScreenshots();
