#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
// The software rasteriser behind every image, screen and text: pixel buffers of premultiplied
// ARGB (so bilinear sampling, tinting and every blend stay correct at transparent edges), and the
// few drawing operations the kit's draw calls reduce to. Headless and windowed runs share it, so
// a screenshot shows exactly what a player sees.

struct PixelBuffer {
    int width = 0;
    int height = 0;
    // Without alpha the buffer is opaque: every pixel keeps alpha 255 whatever is drawn on it.
    bool hasAlpha = true;
    std::vector<uint32_t> pixels;  // premultiplied ARGB, row after row

    PixelBuffer() = default;
    PixelBuffer(int w, int h, bool alpha);
    uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
};

// A rectangle of a buffer: an image, a sub-image, or the area a draw target allows.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class BlendOp { Over, Add, Multiply };

// How source pixels meet the target: the blend, its strength (0..255, scales the source's alpha),
// a per-channel tint (0..255), bilinear or nearest sampling, and whether the source's alpha
// counts (false draws it opaque).
struct DrawStyle {
    BlendOp op = BlendOp::Over;
    int strength = 255;
    int tintR = 255;
    int tintG = 255;
    int tintB = 255;
    bool bilinear = false;
    bool useAlpha = true;
};

// Maps destination pixel centres to source positions: u = ux * x + uy * y + u0, likewise v, in
// source pixels relative to the source rectangle's corner.
struct InverseMap {
    double ux = 1, uy = 0, u0 = 0;
    double vx = 0, vy = 1, v0 = 0;
};

// Straight (not premultiplied) ARGB in the buffers' form.
uint32_t Premultiply(uint32_t argb);

void FillBuffer(PixelBuffer& target, const PixelRect& area, uint32_t pixel);

// Draws source rectangle src of image through the inverse mapping into target, limited to clip.
// The destination quad is the source rectangle mapped forward; corners gives its four corners
// (x, y pairs) so the pass visits only the pixels it can cover.
void DrawMapped(PixelBuffer& target, const PixelRect& clip, const PixelBuffer& image,
                const PixelRect& src, const InverseMap& map, const double corners[8],
                const DrawStyle& style);

// Fills the rectangle [x1, x2) x [y1, y2) (clipped) with an opaque colour under the style's blend.
void FillRectBlended(PixelBuffer& target, const PixelRect& clip, int x1, int y1, int x2, int y2,
                     uint32_t rgb, const DrawStyle& style);
