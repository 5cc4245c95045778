/*
 * Turns world positions into screen pixels by subtracting the map's draw camera, then passes them
 * to the screen drawing calls.
 */
#include "client/world/world_text.h"

#include <cmath>

#include "client/base/text_draw.h"
#include "client/world/map_draw.h"
#include "kit/draw/graphics.h"

void DrawTextWorld(double x, double y, unsigned int colour, int font, int align, double scaleX,
                   double scaleY, const std::string& text) {
    DrawTextAligned(static_cast<int>(x - map.drawCameraX), static_cast<int>(y - map.drawCameraY),
                    colour, font, align, scaleX, scaleY, text);
}

void DrawBoxWorld(double x1, double y1, double x2, double y2, unsigned int colour) {
    // Floor rounds the same way on both sides of zero; a plain cast would turn both -0.5 and 0.5
    // into 0.
    DrawBox(static_cast<int>(std::floor(x1 - map.drawCameraX)),
            static_cast<int>(std::floor(y1 - map.drawCameraY)),
            static_cast<int>(std::floor(x2 - map.drawCameraX)),
            static_cast<int>(std::floor(y2 - map.drawCameraY)), colour, true);
}
