/*
 * Does colour arithmetic and pixel operations on one array stored row by row. Mixed, scaled and
 * blended channels are computed in double and pass through one rounding helper. Bulk painting is
 * built from Set and Blend, which do the clipping at the edges, while the wrapped variants first
 * bring coordinates into range. Cropping, mirroring and enlarging return a new image; painting
 * changes the image in place.
 */
#include "tools/asset_generator/paint/image.h"

#include <algorithm>

namespace {
// Adding 0.5 makes the cast round to nearest: 127.6 becomes 128.1, then 128. The clamp must come
// before the cast, since converting an out-of-range double is undefined.
uint8_t ToByte(double v) {
    return static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0));
}
int Wrap(int v, int n) {
    // C++ remainders keep the sign of v: -1 % 32 is -1, and adding n turns it into 31. n must be
    // positive.
    return ((v % n) + n) % n;
}
}  // namespace

Rgba WithAlpha(Rgba c, int alpha) {
    c.a = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
    return c;
}

Rgba Mix(Rgba a, Rgba b, double t) {
    return Rgba{ToByte(a.r + (b.r - a.r) * t), ToByte(a.g + (b.g - a.g) * t),
                ToByte(a.b + (b.b - a.b) * t), ToByte(a.a + (b.a - a.a) * t)};
}

Rgba Scaled(Rgba c, double factor) {
    return Rgba{ToByte(c.r * factor), ToByte(c.g * factor), ToByte(c.b * factor), c.a};
}

Image::Image(int width, int height, Rgba fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

Rgba Image::GetWrapped(int x, int y) const {
    return Get(Wrap(x, width), Wrap(y, height));
}

void Image::Set(int x, int y, Rgba c) {
    if (Contains(x, y)) pixels[Index(x, y)] = c;
}

void Image::SetWrapped(int x, int y, Rgba c) {
    Set(Wrap(x, width), Wrap(y, height), c);
}

void Image::Blend(int x, int y, Rgba c) {
    if (!Contains(x, y) || c.a == 0) return;
    Rgba& d = pixels[Index(x, y)];
    double sa = c.a / 255.0;
    double da = d.a / 255.0;
    // Over a clear pixel da is 0, so outA equals sa and dividing by it gives back c's own colour;
    // without the division it would darken.
    double outA = sa + da * (1.0 - sa);
    if (outA <= 0.0) return;
    auto channel = [&](uint8_t s, uint8_t t) {
        return ToByte((s * sa + t * da * (1.0 - sa)) / outA);
    };
    d = Rgba{channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), ToByte(outA * 255.0)};
}

void Image::BlendWrapped(int x, int y, Rgba c) {
    Blend(Wrap(x, width), Wrap(y, height), c);
}

void Image::AddLight(int x, int y, Rgba c) {
    if (!Contains(x, y)) return;
    Rgba& d = pixels[Index(x, y)];
    double k = c.a / 255.0;
    d = Rgba{ToByte(d.r + c.r * k), ToByte(d.g + c.g * k), ToByte(d.b + c.b * k),
             ToByte(std::max<double>(d.a, c.a))};
}

void Image::FillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Image::Paste(const Image& src, int x, int y) {
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) Set(x + i, y + j, src.Get(i, j));
}

void Image::Composite(const Image& src, int x, int y) {
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) Blend(x + i, y + j, src.Get(i, j));
}

void Image::Outline(Rgba c) {
    // The tests read this copy, because ring pixels written into the picture would count as
    // visible and the ring would spread right and down.
    const Image copy = *this;
    auto visible = [&](int x, int y) { return copy.Contains(x, y) && copy.Get(x, y).a; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!visible(x, y) &&
                (visible(x - 1, y) || visible(x + 1, y) || visible(x, y - 1) || visible(x, y + 1)))
                Set(x, y, c);
}

Image Image::Crop(int x, int y, int w, int h) const {
    Image out(w, h);
    // Parts of the rectangle outside this picture stay clear.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (Contains(x + i, y + j)) out.Set(i, j, Get(x + i, y + j));
    return out;
}

Image Image::MirroredX() const {
    Image out(width, height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) out.Set(width - 1 - i, j, Get(i, j));
    return out;
}

Image Image::Enlarged(int factor) const {
    Image out(width * factor, height * factor);
    for (int j = 0; j < out.height; ++j)
        for (int i = 0; i < out.width; ++i) out.Set(i, j, Get(i / factor, j / factor));
    return out;
}
