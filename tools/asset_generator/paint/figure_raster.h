#pragma once
#include <functional>
#include <vector>

#include "tools/asset_generator/paint/image.h"
// A small vector painter for sprites: shapes in figure space, a rotation and shift that place the
// figure in the frame, and layers that each get a dark outline, so limbs in front of the body stay
// readable at 32 x 32.

struct Vec {
    double x;
    double y;
};
Vec operator+(Vec a, Vec b);
Vec operator-(Vec a, Vec b);
Vec operator*(Vec a, double k);
// The unit vector for an angle in turns measured from straight down, positive toward +x.
Vec Heading(double turns);

// Three shades of one material: lit side, body, shaded side.
struct Shades {
    Rgba light;
    Rgba body;
    Rgba shade;
};

class FigureLayer {
  public:
    // Figure space maps to the frame by rotating about pivot by rotation (turns), then shifting.
    FigureLayer(int width, int height, Vec pivot, double rotation, Vec shift);

    // A rounded bar from a to b of the given radius, lit from the top left (in figure space).
    void Capsule(Vec a, Vec b, double radius, const Shades& shades);
    void Disc(Vec centre, double radius, const Shades& shades);
    // Any shape: colour(p) for figure-space points, clear where the shape is absent.
    void Shape(const std::function<Rgba(Vec)>& colour);
    // Surrounds everything painted so far with a one-pixel outline.
    void Outline(Rgba colour);
    const Image& Pixels() const { return image; }

  private:
    Vec ToFigure(int x, int y) const;
    Image image;
    Vec pivot;
    double cosR;
    double sinR;
    Vec shift;
};
