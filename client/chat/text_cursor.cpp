/*
 * Builds the display text of an edited line and times its blinking bar.
 */
#include "client/chat/text_cursor.h"

#include <algorithm>

std::string TextWithCursor(const std::string& text, int cursor, bool barShown,
                           const std::string& composition) {
    // A cursor of 9 in a 5-byte text becomes 5.
    const std::size_t at = static_cast<std::size_t>(std::clamp<int>(cursor, 0, text.size()));
    std::string inserted;
    if (!composition.empty()) inserted = "[" + composition + "]";
    if (barShown) inserted += "|";
    return text.substr(0, at) + inserted + text.substr(at);
}

bool CursorBarShown(int sceneFrames) {
    // Frames 0 to 30 hide the bar, 31 to 59 show it.
    return sceneFrames % 60 >= kCursorHiddenFrames;
}
