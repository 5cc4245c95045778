#pragma once
#include <cstdint>
#include <string>
#include <vector>
// An RGBA picture held in memory while the generator paints it.

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    bool operator==(const Rgba&) const = default;
};

inline constexpr Rgba kClear{0, 0, 0, 0};

constexpr Rgba Opaque(int r, int g, int b) {
    return Rgba{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
}
Rgba WithAlpha(Rgba c, int alpha);
// Linear mix of two colours, alpha included; t = 0 gives a, 1 gives b.
Rgba Mix(Rgba a, Rgba b, double t);
// Brightness scaled by factor (colour channels only), clamped.
Rgba Scaled(Rgba c, double factor);

class Image {
  public:
    Image(int width, int height, Rgba fill = kClear);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgba Get(int x, int y) const { return pixels[Index(x, y)]; }
    // Reads with coordinates wrapped around the edges.
    Rgba GetWrapped(int x, int y) const;
    const std::vector<Rgba>& Pixels() const { return pixels; }

    // Writes that fall outside the picture are ignored.
    void Set(int x, int y, Rgba c);
    // Coordinates wrapped around the edges, for tiles that must repeat seamlessly.
    void SetWrapped(int x, int y, Rgba c);
    // Paints c over the pixel by its alpha.
    void Blend(int x, int y, Rgba c);
    void BlendWrapped(int x, int y, Rgba c);
    // Adds c's colour scaled by its alpha, and raises the pixel's alpha, as light does.
    void AddLight(int x, int y, Rgba c);
    void FillRect(int x, int y, int w, int h, Rgba c);
    // Copies src with its top-left corner at (x, y), replacing pixels.
    void Paste(const Image& src, int x, int y);
    // Paints src over this picture at (x, y), by src's alpha.
    void Composite(const Image& src, int x, int y);
    // Surrounds every visible region with a one-pixel ring of colour c (four-neighbour).
    void Outline(Rgba c);
    Image Crop(int x, int y, int w, int h) const;
    Image MirroredX() const;
    // Nearest-neighbour enlargement by a whole factor (for previews).
    Image Enlarged(int factor) const;

  private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width + x; }
    int width;
    int height;
    std::vector<Rgba> pixels;
};

// Writes the picture as an 8-bit RGBA PNG; false when the file cannot be written.
bool WritePng(const Image& image, const std::string& path);
