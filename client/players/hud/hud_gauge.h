#pragma once
#include <string>

#include "client/players/player_color.h"
#include "common/asset_names.h"
// The pieces the heads-up display is drawn from: the stretched gauge and the colours that show
// how healthy a player is.

constexpr int kGaugeCapWidth = 16;
// Below this share of its maximum a player's health blinks red.
constexpr double kHealthLow = 0.3;
constexpr double kHealthFine = 0.6;
constexpr int kBlinkPeriod = 30;

// A value rounded to the nearest whole number, as the display writes it.
std::string Whole(double value);

// Green when fine, yellow when hurt, and a red that pulses while low: blink counts frames in the
// low state (advanced here, once per frame) and falls back to 0 outside it.
Rgb HealthColour(double ratio, int& blink);

// Stretches the gauge background over the rectangle (untinted), then, tinted, the caps beside it,
// the frame over it and the fill over the share fill of its width: from the left edge, or from
// the right edge when fromRight. Leaves the tint white.
void DrawCappedGauge(int x1, int y1, int x2, int y2, double fill, const Rgb& tint,
                     bool fromRight = false);
// One gauge piece stretched over a rectangle.
void DrawGaugePiece(const SubImage& piece, double x1, double y1, double x2, double y2);
// A dark, half-see-through box behind a part of the display: over the bright sky, the lit ground
// and lava alike its texts read as they do over the dark underground.
void DrawHudBacking(int x1, int y1, int x2, int y2);
