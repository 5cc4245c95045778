#pragma once
#include <SDL_events.h>

#include <string>
// How input reaches the kit: the window's events (from the message pump) and the replayed
// script events both go through these, so a scripted run sees exactly what a player's would.

// Opens the joypads present (when devices is true) after the script's pads, which take the
// numbers 0..scriptPads-1.
void KitInputStart(bool devices, int scriptPads);
void KitInputEnd();

// A key of the game's key table goes down or up; repeat marks the window system's auto-repeat
// of a held key (it edits the active text field again but is not a new press).
void KitKeyEvent(int code, bool down, bool repeat);
// True while the key of the game's key table is down.
bool KitKeyIsDown(int code);
// Losing the focus releases every held key.
void KitFocusEvent(bool gained);
bool KitHasFocus();

// Scripted pads (0-based): a button bit goes down or up, the first hat, the first stick.
void KitScriptPadButton(int pad, int bit, bool down);
void KitScriptPadHat(int pad, int value);
void KitScriptPadStick(int pad, int x, int y);

// A left-button click at (x, y) in back-buffer pixels. The window's clicks arrive after an
// iteration's input was read and count for the next iteration; a script's click counts for the
// iteration it names (thisFrame). KitNewClickFrame, at the top of each iteration, makes the
// clicks that arrived since the last one this iteration's.
void KitMouseClick(int x, int y, bool thisFrame);
void KitNewClickFrame();

// Joypad arrival and removal from the window system; false for other events.
bool KitHandlePadEvent(const SDL_Event& event);

// Text fields (key_input.cpp): typed text, the input method's composition, and key presses.
void KitKeyInputText(const std::string& text);
void KitKeyInputCompose(const std::string& text);
void KitKeyInputKey(int code);
void KitKeyInputEnd();
