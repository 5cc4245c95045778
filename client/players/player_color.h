#pragma once
// Each player index has its own colour, used to tint its sprite, its labels and its HUD.

struct Rgb {
    int r = 255, g = 255, b = 255;
    bool operator==(const Rgb&) const = default;
};

// The colour of player index 0..7 (others give white), shifted: a negative shift darkens the
// bright channels, a positive one lifts the dark ones. The sprite uses -64.
Rgb PlayerColor(int index, int shift);
unsigned int ToKitColor(const Rgb& colour);
void SetDrawBrightRgb(const Rgb& colour);
