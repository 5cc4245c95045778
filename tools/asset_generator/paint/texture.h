#pragma once
#include <cstdint>
#include <vector>

#include "tools/asset_generator/paint/image.h"
#include "tools/asset_generator/random_source.h"
// Building blocks for painted tiles: shading ramps, noise that repeats with the tile, cell
// patterns, and simple shapes that wrap around the tile's edges.

// Shades of one material from darkest to lightest. Darks lean toward cool violet and lights
// toward warm cream, the way the whole set is shaded.
class Ramp {
  public:
    // count shades with base in the middle; spread 0..1 sets how far the ends reach.
    Ramp(Rgba base, int count, double spread);
    // Index clamped into the ramp.
    Rgba operator[](int index) const;
    int Size() const { return static_cast<int>(shades.size()); }
    // The shade for a level in 0..1.
    Rgba At(double level) const;

  private:
    std::vector<Rgba> shades;
};

// Value noise in 0..1 that repeats every period pixels; cells lattice squares per period.
double TileNoise(double x, double y, int period, int cells, uint32_t seed);
// Sum of octaves of TileNoise, each with twice the cells and half the weight, in 0..1.
double TileFractal(double x, double y, int period, int cells, int octaves, uint32_t seed);

struct Point {
    double x;
    double y;
};
// count points spread over a period x period square (jittered), for cell patterns.
std::vector<Point> ScatterPoints(int count, int period, RandomSource& random);

struct CellHit {
    double nearest;  // distance to the nearest point
    double second;   // distance to the second nearest point
    int cell;        // index of the nearest point
};
// Nearest points to (x, y) among points repeated every period pixels both ways.
CellHit NearestCells(double x, double y, const std::vector<Point>& points, int period);

// Filled ellipse painted with a function of the position inside it, coordinates wrapped.
template <typename ShadeFn>
void PaintEllipseWrapped(Image& image, double cx, double cy, double rx, double ry, ShadeFn shade) {
    int x0 = static_cast<int>(cx - rx - 1), x1 = static_cast<int>(cx + rx + 1);
    int y0 = static_cast<int>(cy - ry - 1), y1 = static_cast<int>(cy + ry + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v <= 1.0) image.BlendWrapped(x, y, shade(u, v));
        }
}

// One-pixel line from (x0, y0) to (x1, y1).
template <typename PlotFn>
void WalkLine(int x0, int y0, int x1, int y1, PlotFn plot) {
    int dx = x1 > x0 ? x1 - x0 : x0 - x1, sx = x0 < x1 ? 1 : -1;
    int dy = y1 > y0 ? y0 - y1 : y1 - y0, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x0, y0);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}
