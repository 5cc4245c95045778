#pragma once
#include <string>

// World position: the draw camera is subtracted first.
void DrawTextWorld(double x, double y, unsigned int colour, int font, int align, double scaleX,
                   double scaleY, const std::string& text);
void DrawBoxWorld(double x1, double y1, double x2, double y2, unsigned int colour);
