#pragma once
#include <string>
// An edited text as the chat input and the online menu show it: the input method's composition
// in brackets and a blinking bar at the cursor.

// Frames of the 60-frame blink cycle in which the bar is hidden.
constexpr int kCursorHiddenFrames = 31;

// text with "[composition]" (when composing) and then "|" (when shown) inserted at cursor, a byte
// position that is clamped to the text.
std::string TextWithCursor(const std::string& text, int cursor, bool barShown,
                           const std::string& composition);
// Whether the bar shows in this frame of the scene.
bool CursorBarShown(int sceneFrames);
