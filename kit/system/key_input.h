#pragma once
#include <string>
// Text input fields: the active field takes the typed text, Backspace, Delete, the cursor keys,
// Enter and Escape. Text is UTF-8; limits count bytes as the text takes on the wire (one byte for
// ASCII and half-width katakana, two for other characters).

int MakeKeyInput(int maxBytes, bool cancelValid, bool singleByteOnly, bool digitsOnly);
int DeleteKeyInput(int handle);
// -1 makes no field active.
int SetActiveKeyInput(int handle);
// 0 typing, 1 finished with Enter, 2 cancelled with Escape, -1 bad handle.
int CheckKeyInput(int handle);
std::string GetKeyInputString(int handle);
int SetKeyInputString(const std::string& text, int handle);
// The typed text as a number, or -1 when it is empty or not a number.
int GetKeyInputNumber(int handle);
// Cursor position in bytes of the UTF-8 text.
int GetKeyInputCursorPosition(int handle);
// The input method's composition string (empty when not composing).
std::string GetIMEInputString();
// Draws the field's text with a cursor, in the default font.
int DrawKeyInputString(int x, int y, int handle);
