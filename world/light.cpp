#include <algorithm>

#include "world/map.h"

namespace {

// Light is stored in a byte; stronger sources could never be recognised as already spread.
constexpr int kMaxLight = 255;

}  // namespace

void CMap::SpreadLight(int x, int y, int n) {
    n = std::min(n, kMaxLight);
    // Light costs 1 to pass into an empty cell and 2 into anything else, liquids included.
    const auto cost = [this](int cx, int cy) { return GetBlock(cx, cy) == Air ? 1 : 2; };
    for (;;) {
        if (y < 0 || x < 0 || x >= width || GetLight(x, y) >= n) return;
        SetLight(x, y, n);
        const int sides[3][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}};
        for (const auto& [nx, ny] : sides) {
            const int rest = n - cost(nx, ny);
            if (rest > 0) SpreadLight(nx, ny, rest);
        }
        // Upward the spread goes on as a loop, which keeps shafts to the surface shallow.
        n -= cost(x, y - 1);
        if (n <= 0) return;
        --y;
    }
}

void CMap::AddLight(int strength, double px, double py) {
    if (strength > 0) SpreadLight(PixelToCell(px), PixelToCell(py), strength);
}
