/*
 * Supplies shading ramps, repeating value noise and a wrapped nearest-point search. Noise repeats
 * because lattice corners wrap before they are hashed; cell patterns repeat because each point is
 * also tried one period away. ScatterPoints makes the points for NearestCells, whose two distances
 * are nearly equal along cell borders.
 */
#include "tools/asset_generator/paint/texture.h"

#include <cmath>

#include "tools/asset_generator/exact_math.h"

namespace {
const Rgba kShadowHue = Opaque(24, 16, 48);
const Rgba kLightHue = Opaque(255, 246, 214);
}  // namespace

Ramp::Ramp(Rgba base, int count, double spread) {
    int mid = count / 2;
    for (int i = 0; i < count; ++i) {
        // With count 7 and spread 0.8, mid is 3: index 0 gives t = -0.8, index 3 the base itself,
        // index 6 t = 0.8. A single shade has mid 0, so the divisor becomes 1.
        double t = (i - mid) / static_cast<double>(mid > 0 ? mid : 1) * spread;
        shades.push_back(t < 0 ? Mix(base, kShadowHue, -t) : Mix(base, kLightHue, t));
    }
}

Rgba Ramp::operator[](int index) const {
    if (index < 0) index = 0;
    if (index >= Size()) index = Size() - 1;
    return shades[index];
}

Rgba Ramp::At(double level) const {
    // Capping below 1 keeps level 1.0 on the last shade: 0.9999 * 7 truncates to 6.
    return (*this)[static_cast<int>(Clamp(level, 0.0, 0.9999) * Size())];
}

double TileNoise(double x, double y, int period, int cells, uint32_t seed) {
    double step = static_cast<double>(period) / cells;
    double gx = x / step, gy = y / step;
    double fx = FloorOf(gx), fy = FloorOf(gy);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = gx - fx, ty = gy - fy;
    // Flattens the slope at lattice lines, which would otherwise show as creases; 0.25 becomes
    // 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto corner = [&](int cx, int cy) {
        return HashUnit(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed);
    };
    double top = Lerp(corner(ix, iy), corner(ix + 1, iy), tx);
    double bottom = Lerp(corner(ix, iy + 1), corner(ix + 1, iy + 1), tx);
    return Lerp(top, bottom, ty);
}

double TileFractal(double x, double y, int period, int cells, int octaves, uint32_t seed) {
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += TileNoise(x, y, period, cells, seed + 101u * o) * weight;
        total += weight;
        weight *= 0.5;
        cells *= 2;
    }
    // Dividing by the summed weights, 1.5 for two octaves, keeps the range; octaves must be at
    // least 1.
    return sum / total;
}

std::vector<Point> ScatterPoints(int count, int period, RandomSource& random) {
    // A jittered grid keeps the cells of similar size.
    int across = 1;
    while (across * across < count) ++across;
    double step = static_cast<double>(period) / across;
    std::vector<Point> points;
    for (int i = 0; i < across * across && static_cast<int>(points.size()) < count; ++i) {
        int gx = i % across, gy = i / across;
        // Braces evaluate left to right, so x takes its random number before y; that order is part
        // of the result.
        points.push_back(
            {(gx + 0.15 + random.Unit() * 0.7) * step, (gy + 0.15 + random.Unit() * 0.7) * step});
    }
    return points;
}

CellHit NearestCells(double x, double y, const std::vector<Point>& points, int period) {
    CellHit hit{1e9, 1e9, 0};
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        for (int oy = -1; oy <= 1; ++oy)
            for (int ox = -1; ox <= 1; ++ox) {
                double dx = x - (points[i].x + ox * period);
                double dy = y - (points[i].y + oy * period);
                double d = dx * dx + dy * dy;
                if (d < hit.nearest) {
                    // Only a different point may become second; a repeated copy of the same point
                    // would put a border inside its own cell.
                    if (hit.cell != i) hit.second = hit.nearest;
                    hit.nearest = d;
                    hit.cell = i;
                } else if (d < hit.second && i != hit.cell) {
                    hit.second = d;
                }
            }
    // Distances, not squares (square roots are exactly rounded everywhere).
    hit.nearest = std::sqrt(hit.nearest);
    hit.second = std::sqrt(hit.second);
    return hit;
}
