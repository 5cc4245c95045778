#pragma once
#include <string>
// The media layer's side of the text box record (kit/draw/text_boxes.h).

// A string drawn on the back buffer (other targets are not the picture).
void KitRecordTextBox(int left, int top, int right, int bottom, const std::string& text);
// The picture is presented: its boxes become the presented ones, the next picture starts empty.
void KitPresentTextBoxes();
void KitForgetTextBoxes();
