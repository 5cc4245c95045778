/*
 * Scales one random integer onto the span between two bounds, which may come in either order.
 */
#include "client/base/random_range.h"

#include <algorithm>

#include "kit/core/random.h"

double RandomRange(double a, double b) {
    double low = std::min(a, b), high = std::max(a, b);
    constexpr int kSteps = 268435455;
    return low + GetRand(kSteps) / static_cast<double>(kSteps) * (high - low);
}
