/*
 * Paints by mapping each frame pixel back into figure space and asking a colour function what lies
 * there, so rotation leaves no holes. Disc goes through Capsule, and Capsule through Shape. Later
 * shapes replace earlier ones where they overlap, so outline a layer after its last shape.
 */
#include "tools/asset_generator/paint/figure_raster.h"

#include "tools/asset_generator/exact_math.h"

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double k) {
    return {a.x * k, a.y * k};
}
// 0 turns gives (0, 1), down the frame; 0.25 gives (1, 0).
Vec Heading(double turns) {
    return {SineTurns(turns), SineTurns(turns + 0.25)};
}

FigureLayer::FigureLayer(int width, int height, Vec pivot, double rotation, Vec shift)
    : image(width, height),
      pivot(pivot),
      cosR(SineTurns(rotation + 0.25)),
      sinR(SineTurns(rotation)),
      shift(shift) {}

Vec FigureLayer::ToFigure(int x, int y) const {
    // Undo the shift, then rotate back about the pivot.
    double px = x + 0.5 - shift.x - pivot.x, py = y + 0.5 - shift.y - pivot.y;
    return {pivot.x + px * cosR + py * sinR, pivot.y - px * sinR + py * cosR};
}

void FigureLayer::Shape(const std::function<Rgba(Vec)>& colour) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            Rgba c = colour(ToFigure(x, y));
            if (c.a) image.Set(x, y, c);
        }
}

void FigureLayer::Capsule(Vec a, Vec b, double radius, const Shades& shades) {
    Vec ab = b - a;
    double len2 = ab.x * ab.x + ab.y * ab.y;
    Shape([&](Vec p) {
        Vec ap = p - a;
        // t is the nearest position along the bar, held to 0..1 for round ends; a zero-length bar
        // would divide by zero, so it uses a.
        double t = len2 > 0 ? Clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0, 1.0) : 0.0;
        Vec d = p - (a + ab * t);
        double dist2 = d.x * d.x + d.y * d.y;
        if (dist2 > radius * radius) return kClear;
        // Which side of the bar faces the light (up and to the left).
        double facing = -(d.x + d.y) / (radius * 1.41421356);
        // facing runs from 1 at the top-left rim to -1 at the bottom right; the bar's axis gives
        // 0, hence body.
        return facing > 0.35 ? shades.light : (facing < -0.3 ? shades.shade : shades.body);
    });
}

void FigureLayer::Disc(Vec centre, double radius, const Shades& shades) {
    Capsule(centre, centre, radius, shades);
}

void FigureLayer::Outline(Rgba colour) {
    image.Outline(colour);
}
