#pragma once
// How well a drawn text stands out from what lies behind it, measured from the picture: inside
// the text's box the brightest pixel is the text (the game draws light texts on a dark outline)
// and the median pixel is its ground. The ratio is the usual one of relative luminances,
// (lighter + 0.05) / (darker + 0.05); 4.5 reads comfortably.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace text_contrast {

constexpr double kReadable = 4.5;

inline double Linear(int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The relative luminance of 0xRRGGBB.
inline double Luminance(uint32_t rgb) {
    return 0.2126 * Linear((rgb >> 16) & 0xFF) + 0.7152 * Linear((rgb >> 8) & 0xFF) +
           0.0722 * Linear(rgb & 0xFF);
}

// The contrast of the text in the box [left, right) x [top, bottom) of a picture read through
// pixel(x, y).
inline double BoxContrast(const std::function<uint32_t(int, int)>& pixel, int left, int top,
                          int right, int bottom) {
    std::vector<double> values;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) values.push_back(Luminance(pixel(x, y)));
    }
    if (values.empty()) return 0;
    const double text = *std::max_element(values.begin(), values.end());
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    const double ground = values[values.size() / 2];
    return (std::max(text, ground) + 0.05) / (std::min(text, ground) + 0.05);
}

}  // namespace text_contrast
