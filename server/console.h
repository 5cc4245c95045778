#pragma once
#include <optional>
#include <string>
// The operator's console line: a text input of the status window, or standard input when the
// server runs headless. Its finished lines go to the command runner.

void OpenConsole(bool headless);
void CloseConsole();
// The line the operator finished since the last call, if any; the input is then emptied and made
// active again.
std::optional<std::string> TakeConsoleLine();
// Draws the text being typed (windowed only).
void DrawConsoleInput(int x, int y);
