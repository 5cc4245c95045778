/*
 * Draws outlined text and filled boxes at screen or world positions, and supplies a random number
 * helper. World text has the camera subtracted, then goes through DrawTextAligned, which turns the
 * anchor point into a top-left corner, and on to DrawTextOutlined, which does the drawing. World
 * boxes subtract the camera themselves.
 */
#include "client/text_draw.h"

#include <algorithm>
#include <cmath>

#include "client/resources.h"
#include "kit/font.h"
#include "kit/graphics.h"
#include "kit/random.h"
#include "world/map_draw.h"

void DrawTextOutlined(int x, int y, unsigned int colour, int font, double scaleX, double scaleY,
                      const std::string& text) {
    int r, g, b;
    GetColor2(colour, &r, &g, &b);
    // A third of each channel gives a dark shade of the same hue: (120, 220, 255) becomes (40, 73,
    // 85). The four diagonal copies go first so the text covers their middle.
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
    // Measured from a fixed "AA", not from the text, so strings of one font and scale share the
    // same height around y.
    int halfHeight =
        static_cast<int>(GetDrawStringWidthToHandle("AA", 2, handle, true) * scaleY * 0.5);
    int dx = 0;
    // Positive ends the text at x, zero centres it and negative starts it at x.
    if (align > 0) dx = static_cast<int>(width);
    if (align == 0) dx = static_cast<int>(width * 0.5);
    DrawTextOutlined(x - dx, y - halfHeight, colour, font, scaleX, scaleY, text);
}

void DrawTextWorld(double x, double y, unsigned int colour, int font, int align, double scaleX,
                   double scaleY, const std::string& text) {
    DrawTextAligned(static_cast<int>(x - map.drawCameraX), static_cast<int>(y - map.drawCameraY),
                    colour, font, align, scaleX, scaleY, text);
}

void DrawBoxWorld(double x1, double y1, double x2, double y2, unsigned int colour) {
    // Floor, not a plain cast, keeps rounding in one direction across the screen's left and top
    // edges: -0.5 becomes -1, where a cast gives 0.
    DrawBox(static_cast<int>(std::floor(x1 - map.drawCameraX)),
            static_cast<int>(std::floor(y1 - map.drawCameraY)),
            static_cast<int>(std::floor(x2 - map.drawCameraX)),
            static_cast<int>(std::floor(y2 - map.drawCameraY)), colour, true);
}

double RandomRange(double a, double b) {
    // The bounds may come in either order, and both can be returned, since GetRand includes its
    // maximum.
    double low = std::min(a, b), high = std::max(a, b);
    constexpr int kSteps = 268435455;
    return low + GetRand(kSteps) / static_cast<double>(kSteps) * (high - low);
}
