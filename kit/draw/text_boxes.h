#pragma once
#include <string>
#include <vector>
// Where texts were drawn on the back buffer: each drawn string's inked rectangle, kept per
// presented picture so that a layout check can ask whether two texts cover each other.

struct TextBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    std::string text;
};

// While off, drawn strings are not recorded (a text's outline passes: the string itself is
// recorded once). On by default.
void SetTextBoxRecording(bool on);
// An opaque box was drawn over this rectangle: the texts recorded so far that lie wholly inside
// it are hidden, and left out.
void CoverTextBoxes(int left, int top, int right, int bottom);
// The boxes of the picture last presented.
const std::vector<TextBox>& PresentedTextBoxes();
// "left top right bottom text", one line per box.
std::string TextBoxLines(const std::vector<TextBox>& boxes);
