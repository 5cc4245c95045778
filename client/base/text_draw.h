#pragma once
#include <string>
// All of the game's screen text: a one-pixel dark outline, and anchoring to the left, centre or
// right of a point. Fonts are the numbers of the resource registry.

enum TextAlign { AlignLeft = -1, AlignCentre = 0, AlignRight = 1 };

void DrawTextOutlined(int x, int y, unsigned int colour, int font, double scaleX, double scaleY,
                      const std::string& text);
void DrawTextAligned(int x, int y, unsigned int colour, int font, int align, double scaleX,
                     double scaleY, const std::string& text);
// The width of text drawn in this font at this scale.
int TextWidth(int font, double scale, const std::string& text);
// Text that may be longer than its room (a server's name, a player's): whole when it is at most
// width pixels wide in this font at this scale, else cut at a character's edge and ended with "…"
// so that it is.
std::string FitTextToWidth(int font, double scale, const std::string& text, int width);
// The same with a two-pixel black outline: numbers over gauges of their own colour stay legible.
void DrawTextAlignedBold(int x, int y, unsigned int colour, int font, int align, double scaleX,
                         double scaleY, const std::string& text);
