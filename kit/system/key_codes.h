#pragma once
#include <string>
// The game's 256 key codes (the keyboard scan codes its key tables use) and where they come
// from: the window system's key positions, and the names input scripts may use.

constexpr int kKeyCodeCount = 256;

constexpr int kKeyEscape = 1;
constexpr int kKeyBackspace = 14;
constexpr int kKeyEnter = 28;
constexpr int kKeyR = 19;
constexpr int kKeyAltLeft = 56;
constexpr int kKeyF11 = 87;
constexpr int kKeyF12 = 88;
constexpr int kKeyAltRight = 184;
constexpr int kKeyNumEnter = 156;
constexpr int kKeyHome = 199;
constexpr int kKeyUp = 200;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyEnd = 207;
constexpr int kKeyDown = 208;
constexpr int kKeyDelete = 211;

// The key code of a key the window system reports by its position (SDL scancode) and its
// meaning in the keyboard layout (SDL keycode), or 0 when the game has no code for it. Codes
// follow the position, except the keys a Japanese layout puts at the positions of "=", "[" and
// "'" (^, @ and :), which have codes of their own.
int KeyCodeFromKey(int scancode, int keycode);
// The key code a script names (ESC, ENTER, A, F1, 0, ...), or -1 for an unknown name.
int KeyCodeFromName(const std::string& name);
