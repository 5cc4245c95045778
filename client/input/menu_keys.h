#pragma once
// What every menu reads as "choose" and "back", beyond the players' own Dig and Cancel: the keys
// a newcomer tries first (Enter, keypad Enter, Escape, BackSpace).

// Dig on any device, or Enter or keypad Enter pressed this frame (not while a text field has the
// keyboard).
bool MenuChosen();
// Enter or keypad Enter pressed this frame (not while a text field has the keyboard).
bool EnterPressed();
// Cancel on any device, BackSpace pressed this frame, or a tap of the superend key (Escape).
bool MenuBack();
// An action pressed this frame on any device.
bool MenuPressed(int action);
// An action pressed this frame or held: once on the press, then every `every` frames.
bool MenuRepeats(int action, int every);
