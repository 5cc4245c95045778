#pragma once
// Keyboard, joypads and mouse clicks as the game reads them once per frame.

// keys[code] is 1 while key code (0..255, the game's key table) is held. Returns 0, or -1.
int GetHitKeyStateAll(char* keys);

// Pads are numbered from 1 here (pad index + 1). Numbers stay fixed while the program runs: a
// script's pads come first, a pad plugged in takes the lowest free number, and a pad pulled out
// leaves its number empty (reading as released) until another pad is plugged in. The count is
// the highest number in use.
int GetJoypadNum();
// Bits 0..3: down, left, right, up; buttons from bit 4.
int GetJoypadInputState(int pad);
// First hat: hundredths of a degree clockwise from up, or -1 when centred.
int GetJoypadPOVState(int pad, int povNumber);
// First stick, each axis -1000..1000.
int GetJoypadAnalogInput(int* x, int* y, int pad);
// power 0..1000, time in milliseconds (-1 endless).
int StartJoypadVibration(int pad, int power, int timeMs);

// The latest left-button click since the previous frame, in back-buffer pixels (800 x 600 as the
// game draws, whatever the window's size): true with its place, false when there was none.
bool GetMouseClick(int* x, int* y);
