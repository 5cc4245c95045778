// The chat lines in the lower left, newest at the bottom, fading with age, and the line being
// typed below them.
#include <algorithm>

#include "client/base/frame_state.h"
#include "client/base/resources.h"
#include "client/base/text_draw.h"
#include "client/chat/chat.h"
#include "client/chat/text_cursor.h"
#include "common/text_catalogue.h"
#include "kit/draw/font.h"
#include "kit/draw/graphics.h"
#include "kit/system/key_input.h"

namespace {
constexpr int kChatX = 40;
constexpr int kNewestLineY = 600 - 160;
constexpr int kLineSpacing = 14;
constexpr int kInputY = 470;
constexpr int kNameFont = 5;
constexpr int kTextFont = 3;
// A line stays opaque this long, then fades out over the rest of its shown life.
constexpr int kChatOpaqueFrames = 420;
constexpr int kChatShownFrames = 600;
constexpr int kChatFadeFrames = kChatShownFrames - kChatOpaqueFrames;

void DrawLeft(int x, int y, unsigned int colour, int font, const std::string& text) {
    DrawTextAligned(x, y, colour, font, AlignLeft, 1.0, 1.0, text);
}

// A name (or a label) in the name font, then " > " and the text right after it.
void DrawSpoken(int y, const std::string& label, unsigned int labelColour,
                const std::string& text) {
    DrawLeft(kChatX, y, labelColour, kNameFont, label);
    const int width =
        GetDrawStringWidthToHandle(label, static_cast<int>(label.size()), FontHandle(kNameFont));
    DrawLeft(kChatX + std::max(width, 0), y, GetColor(255, 255, 255), kTextFont, " > " + text);
}

void DrawLine(const ChatLine& line, int y) {
    switch (line.type) {
        case ChatMessage:
            DrawSpoken(y, line.name, GetColor(255, 255, 255), line.text);
            break;
        case ChatAnnouncement:
            DrawSpoken(y, Tr("! Server"), GetColor(100, 255, 100), line.text);
            break;
        default:
            DrawLeft(kChatX, y, GetColor(255, 120, 0), kTextFont, ChatLineText(line));
            break;
    }
}
}  // namespace

int ChatLineAlpha(int age, int index, int alwaysShown) {
    if (index < alwaysShown) return 255;
    if (age > kChatShownFrames) return -1;
    if (age <= kChatOpaqueFrames) return 255;
    return std::min(255, (kChatOpaqueFrames - age) * 255 / kChatFadeFrames + 255);
}

void DrawChatLines(int alwaysShown) {
    int y = kNewestLineY;
    int index = 0;
    for (const ChatLine& line : chat.lines) {
        const int alpha = ChatLineAlpha(frameState.loopCounter - line.created, index, alwaysShown);
        if (alpha < 0) continue;
        if (alpha < 255) SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
        DrawLine(line, y);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        y -= kLineSpacing;
        ++index;
    }
}

void DrawChatInput() {
    if (!frameState.chatInputOpen) return;
    const int handle = frameState.chatInputHandle;
    const std::string shown =
        TextWithCursor(GetKeyInputString(handle), GetKeyInputCursorPosition(handle),
                       CursorBarShown(frameState.sceneFrames), GetIMEInputString());
    DrawLeft(kChatX, kInputY, GetColor(255, 255, 255), kTextFont, Tr("<Chat>: ") + shown);
    // The field's own drawing goes outside the window: only the input method's candidates show.
    DrawKeyInputString(-200, 600, handle);
}
