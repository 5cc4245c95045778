#include "client/base/text_draw.h"

#include "client/base/resources.h"
#include "kit/draw/font.h"
#include "kit/draw/graphics.h"

void DrawTextOutlined(int x, int y, unsigned int colour, int font, double scaleX, double scaleY,
                      const std::string& text) {
    int r, g, b;
    GetColor2(colour, &r, &g, &b);
    unsigned int outline = GetColor(r / 3, g / 3, b / 3);
    int handle = FontHandle(font);
    constexpr int kOffsets[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& offset : kOffsets) {
        DrawExtendStringToHandle(x + offset[0], y + offset[1], scaleX, scaleY, text, outline,
                                 handle);
    }
    DrawExtendStringToHandle(x, y, scaleX, scaleY, text, colour, handle);
}

void DrawTextAligned(int x, int y, unsigned int colour, int font, int align, double scaleX,
                     double scaleY, const std::string& text) {
    int handle = FontHandle(font);
    double width =
        GetDrawStringWidthToHandle(text, static_cast<int>(text.size()), handle, false) * scaleX;
    int halfHeight =
        static_cast<int>(GetDrawStringWidthToHandle("AA", 2, handle, true) * scaleY * 0.5);
    int dx = 0;
    if (align > 0) dx = static_cast<int>(width);
    if (align == 0) dx = static_cast<int>(width * 0.5);
    DrawTextOutlined(x - dx, y - halfHeight, colour, font, scaleX, scaleY, text);
}
