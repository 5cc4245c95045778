/*
 * Draws images and rectangles into premultiplied ARGB buffers on the processor. An image draw
 * first cuts the bounding box of its corners to the clip and the target, then picks blend, source
 * shaping and sampling once, as template arguments, so that the pixel loops carry no such choices.
 * The loops step through the source in 16.16 fixed point, shape each sample and blend it.
 * Rectangle fills share the clipping, shaping and blending but shape their single colour only
 * once. The blends count on no colour channel exceeding its pixel's alpha.
 */
#include "kit/software_raster.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kLowLanes = 0x00FF00FF;  // red and blue, or (shifted) alpha and green
constexpr int64_t kOne = 65536;             // 16.16 fixed point

// a * b / 255, rounded.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
    // Exact rounding without a division, for a and b up to 255: 255 * 128 gives 32640, plus 128 is
    // 32768, and the two shifts return 128.
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Every channel times factor / 255.
inline uint32_t ScaleAll(uint32_t p, uint32_t factor) {
    // Two channels share one multiplication, each in a 16-bit lane. A lane peaks at 255 * 255 +
    // 128 = 65153, so nothing carries into its neighbour.
    uint32_t rb = (p & kLowLanes) * factor + 0x00800080;
    rb = ((rb + ((rb >> 8) & kLowLanes)) >> 8) & kLowLanes;
    uint32_t ag = ((p >> 8) & kLowLanes) * factor + 0x00800080;
    // Alpha and green belong in the upper byte of their lanes, so the division's last shift is
    // left out and the low bytes are masked off.
    ag = (ag + ((ag >> 8) & kLowLanes)) & ~kLowLanes;
    return rb | ag;
}

// Per-lane saturating sum.
inline uint32_t AddSaturated(uint32_t a, uint32_t b) {
    uint32_t rb = (a & kLowLanes) + (b & kLowLanes);
    // Bit 8 of a lane is its overflow. With it set, 0x100 - 1 = 0xFF fills the low byte; without
    // it, 0x100 only touches a bit masked off below. So 200 + 100 = 300 (0x12C) becomes 255.
    rb |= 0x01000100 - ((rb >> 8) & 0x00010001);
    uint32_t ag = ((a >> 8) & kLowLanes) + ((b >> 8) & kLowLanes);
    ag |= 0x01000100 - ((ag >> 8) & 0x00010001);
    return (rb & kLowLanes) | ((ag & kLowLanes) << 8);
}

// a + (b - a) * f / 256 per channel, f in 0..256.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
    // The weights add up to 256, so a lane stays within 255 * 256 = 65280 and two equal inputs
    // come back unchanged. The result is cut, not rounded: halfway from 0 to 255 is 127.
    uint32_t g = 256 - f;
    uint32_t rb = (((a & kLowLanes) * g + (b & kLowLanes) * f) >> 8) & kLowLanes;
    uint32_t ag = (((a >> 8) & kLowLanes) * g + ((b >> 8) & kLowLanes) * f) & ~kLowLanes;
    return rb | ag;
}

// The source pixel as the blend sees it: opaque when alpha does not count, tinted, weakened.
struct SourceShaping {
    bool forceOpaque;
    bool tinted;
    bool weakened;
    uint32_t tintR, tintG, tintB, strength;

    // The flags test the raw values, the factors are clamped: a tint or strength above 255 counts
    // as 255, a negative one as 0.
    explicit SourceShaping(const DrawStyle& style)
        : forceOpaque(!style.useAlpha),
          tinted(style.tintR < 255 || style.tintG < 255 || style.tintB < 255),
          weakened(style.strength < 255),
          tintR(std::clamp(style.tintR, 0, 255)),
          tintG(std::clamp(style.tintG, 0, 255)),
          tintB(std::clamp(style.tintB, 0, 255)),
          strength(std::clamp(style.strength, 0, 255)) {}

    // Source pixels go through unchanged.
    bool Plain() const { return !forceOpaque && !tinted && !weakened; }

    uint32_t operator()(uint32_t s) const {
        // Only alpha is replaced; the colour stays as premultiplied. Half-transparent white,
        // 0x80808080, becomes opaque grey, 0xFF808080.
        if (forceOpaque) s |= 0xFF000000u;
        if (tinted) {
            // Tinting leaves alpha alone. Colour channels can only shrink, so they stay within
            // alpha as the blends require.
            s = (s & 0xFF000000u) | (Mul255((s >> 16) & 255, tintR) << 16) |
                (Mul255((s >> 8) & 255, tintG) << 8) | Mul255(s & 255, tintB);
        }
        // Strength scales all four channels, which fades a premultiplied pixel evenly: opaque red
        // 0xFFFF0000 at strength 128 becomes 0x80800000. It comes after the forced alpha, so a
        // source drawn opaque can still be faded.
        if (weakened) s = ScaleAll(s, strength);
        return s;
    }
};

template <BlendOp op>
inline void Blend(uint32_t& d, uint32_t e) {
    uint32_t alpha = e >> 24;
    if constexpr (op == BlendOp::Over) {
        if (alpha == 255) {
            d = e;
        } else if (e != 0) {
            // A plain integer addition is enough: each source channel is at most alpha and each
            // scaled target channel at most 255 - alpha, so no sum passes 255 and spills into the
            // next channel.
            d = e + ScaleAll(d, 255 - alpha);
        }
    } else if constexpr (op == BlendOp::Add) {
        if (e != 0) d = AddSaturated(d, e);
    } else {
        // dst x (src + what the source leaves uncovered): transparent parts keep the target.
        uint32_t cover = 255 - alpha;
        // Colour plus cover stays within 255 for premultiplied input, as Mul255 needs.
        // Half-transparent black has cover 127, so a target channel of 200 becomes 100; opaque
        // white has factor 255 and changes nothing.
        uint32_t r = Mul255((d >> 16) & 255, ((e >> 16) & 255) + cover);
        uint32_t g = Mul255((d >> 8) & 255, ((e >> 8) & 255) + cover);
        uint32_t b = Mul255(d & 255, (e & 255) + cover);
        d = (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
}

// Targets without alpha stay opaque whatever the blend left in their alpha channel.
inline void KeepOpaque(uint32_t* row, int count) {
    for (int i = 0; i < count; ++i) row[i] |= 0xFF000000u;
}

struct Bounds {
    int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

Bounds ClipBounds(const PixelBuffer& target, const PixelRect& clip, int x0, int y0, int x1,
                  int y1) {
    // Where the areas do not meet, the start can lie beyond the end, so callers test Empty()
    // before using the result.
    Bounds b{std::max({x0, clip.x, 0}), std::max({y0, clip.y, 0}),
             std::min({x1, clip.x + clip.width, target.width}),
             std::min({y1, clip.y + clip.height, target.height})};
    return b;
}

// One source pixel onto one target pixel. Transparent source pixels change nothing under any
// blend, so they are passed over first (unless the source is drawn opaque).
template <BlendOp op, bool plain>
inline void Put(uint32_t& d, uint32_t s, const SourceShaping& shape) {
    if constexpr (plain) {
        if (s != 0) Blend<op>(d, s);
    } else {
        // A fully transparent zero pixel that is drawn opaque becomes black, 0xFF000000, and must
        // not be skipped.
        if (s != 0 || shape.forceOpaque) Blend<op>(d, shape(s));
    }
}

// Bilinear sample at fractions fx, fy (0..255) between the texels x0/x1 of rows r0/r1.
inline uint32_t Bilinear(const uint32_t* r0, const uint32_t* r1, int x0, int x1, uint32_t fx,
                         uint32_t fy) {
    // Blends along x in both rows, then between the rows. The caller clamps x0, x1 and both rows,
    // so at an edge the two neighbours may be the same texel.
    uint32_t top = fx ? Lerp(r0[x0], r0[x1], fx) : r0[x0];
    uint32_t bottom = fx ? Lerp(r1[x0], r1[x1], fx) : r1[x0];
    return fy ? Lerp(top, bottom, fy) : top;
}

// Source pixels at whole-pixel offsets from the destination: a straight copy loop.
template <BlendOp op, bool plain>
void DrawShifted(PixelBuffer& target, Bounds b, const PixelBuffer& image, const PixelRect& src,
                 int shiftX, int shiftY, const SourceShaping& shape) {
    // Source x is target x + shiftX and must lie in [0, src.width). A source 10 wide drawn at x 30
    // has shiftX -30, which leaves target columns 30 to 39.
    b.x0 = std::max(b.x0, -shiftX);
    b.x1 = std::min(b.x1, src.width - shiftX);
    b.y0 = std::max(b.y0, -shiftY);
    b.y1 = std::min(b.y1, src.height - shiftY);
    if (b.Empty()) return;
    for (int y = b.y0; y < b.y1; ++y) {
        uint32_t* out = target.Row(y) + b.x0;
        const uint32_t* in = image.Row(src.y + y + shiftY) + src.x + b.x0 + shiftX;
        int count = b.x1 - b.x0;
        for (int i = 0; i < count; ++i) Put<op, plain>(out[i], in[i], shape);
        if (!target.hasAlpha) KeepOpaque(out, count);
    }
}

// Scaled (and mirrored) but not turned: each target row reads one source row, or for bilinear
// sampling one row blended from two, made once per target row.
template <BlendOp op, bool plain, bool bilinear>
void DrawAxisAligned(PixelBuffer& target, Bounds b, const PixelBuffer& image, const PixelRect& src,
                     const InverseMap& map, const SourceShaping& shape) {
    // Negative when the image is mirrored; u then runs backwards through the source row.
    const int64_t du = std::llround(map.ux * kOne);
    const int64_t limitU = static_cast<int64_t>(src.width) * kOne;
    const int maxX = src.width - 1, maxY = src.height - 1;
    // Sampled at the centre of the first pixel, hence the 0.5. Adding the rounded step drifts by
    // at most half a 1/65536 texel per pixel, under 0.01 texel across 1000 pixels.
    const int64_t uStart = std::llround((map.ux * (b.x0 + 0.5) + map.u0) * kOne);
    // Kept between calls, one per thread and template variant, so that a draw need not allocate a
    // row each time.
    static thread_local std::vector<uint32_t> blendedRow;
    if constexpr (bilinear) blendedRow.resize(src.width);
    for (int y = b.y0; y < b.y1; ++y) {
        int64_t v = std::llround((map.vy * (y + 0.5) + map.v0) * kOne);
        if (v < 0 || v >= static_cast<int64_t>(src.height) * kOne) continue;
        const uint32_t* row;
        if constexpr (bilinear) {
            // Texel centres lie at half positions, so half a texel comes off before splitting into
            // index and fraction. For v = 2.75 this gives 2.25: row 2 with fraction 64, a quarter
            // of the way to row 3.
            int64_t sv = v - kOne / 2;
            int iy = static_cast<int>(sv >> 16);
            uint32_t fy = static_cast<uint32_t>((sv >> 8) & 255);
            // Near an edge the index can fall outside the source: v = 0.25 gives iy = -1. Clamping
            // both rows to the source rectangle repeats its edge and keeps out neighbouring images
            // of the same buffer.
            const uint32_t* r0 = image.Row(src.y + std::clamp(iy, 0, maxY)) + src.x;
            const uint32_t* r1 = image.Row(src.y + std::clamp(iy + 1, 0, maxY)) + src.x;
            if (fy == 0) {
                row = r0;
            } else {
                for (int i = 0; i < src.width; ++i) blendedRow[i] = Lerp(r0[i], r1[i], fy);
                row = blendedRow.data();
            }
        } else {
            row = image.Row(src.y + static_cast<int>(v >> 16)) + src.x;
        }
        uint32_t* out = target.Row(y);
        int64_t u = uStart;
        for (int x = b.x0; x < b.x1; ++x, u += du) {
            // The bounds are rounded outwards, so a pixel centre can miss the source. The loop
            // goes on because u may still enter the source further along the row.
            if (u < 0 || u >= limitU) continue;
            uint32_t s;
            if constexpr (bilinear) {
                int64_t su = u - kOne / 2;
                int ix = static_cast<int>(su >> 16);
                uint32_t fx = static_cast<uint32_t>((su >> 8) & 255);
                uint32_t left = row[std::clamp(ix, 0, maxX)];
                s = fx ? Lerp(left, row[std::clamp(ix + 1, 0, maxX)], fx) : left;
            } else {
                s = row[u >> 16];
            }
            Put<op, plain>(out[x], s, shape);
        }
        if (!target.hasAlpha) KeepOpaque(out + b.x0, b.x1 - b.x0);
    }
}

// For turned or sheared images: u and v both change along a target row, so no source row can be
// prepared ahead and each pixel finds its own texels.
template <BlendOp op, bool plain, bool bilinear>
void DrawGeneral(PixelBuffer& target, Bounds b, const PixelBuffer& image, const PixelRect& src,
                 const InverseMap& map, const SourceShaping& shape) {
    const int64_t du = std::llround(map.ux * kOne), dv = std::llround(map.vx * kOne);
    const int64_t limitU = static_cast<int64_t>(src.width) * kOne;
    const int64_t limitV = static_cast<int64_t>(src.height) * kOne;
    const int maxX = src.width - 1, maxY = src.height - 1;
    for (int y = b.y0; y < b.y1; ++y) {
        double cx = b.x0 + 0.5, cy = y + 0.5;
        // Each row starts afresh from the mapping, so the rounding of du and dv builds up along
        // one row only.
        int64_t u = std::llround((map.ux * cx + map.uy * cy + map.u0) * kOne);
        int64_t v = std::llround((map.vx * cx + map.vy * cy + map.v0) * kOne);
        uint32_t* out = target.Row(y);
        for (int x = b.x0; x < b.x1; ++x, u += du, v += dv) {
            // This test gives the image its slanted edges. The loop visits the whole bounding box,
            // and a square turned by 45 degrees fills only about half of it.
            if (u < 0 || v < 0 || u >= limitU || v >= limitV) continue;
            uint32_t s;
            if constexpr (bilinear) {
                int64_t su = u - kOne / 2, sv = v - kOne / 2;
                int ix = static_cast<int>(su >> 16), iy = static_cast<int>(sv >> 16);
                uint32_t fx = static_cast<uint32_t>((su >> 8) & 255);
                uint32_t fy = static_cast<uint32_t>((sv >> 8) & 255);
                const uint32_t* r0 = image.Row(src.y + std::clamp(iy, 0, maxY)) + src.x;
                const uint32_t* r1 = image.Row(src.y + std::clamp(iy + 1, 0, maxY)) + src.x;
                s = Bilinear(r0, r1, std::clamp(ix, 0, maxX), std::clamp(ix + 1, 0, maxX), fx, fy);
            } else {
                s = image.Row(src.y + static_cast<int>(v >> 16))[src.x + static_cast<int>(u >> 16)];
            }
            Put<op, plain>(out[x], s, shape);
        }
        if (!target.hasAlpha) KeepOpaque(out + b.x0, b.x1 - b.x0);
    }
}

template <BlendOp op, bool plain>
void DrawWithShape(PixelBuffer& target, const Bounds& b, const PixelBuffer& image,
                   const PixelRect& src, const InverseMap& map, bool bilinear,
                   const SourceShaping& shape) {
    // Exact comparisons: a scale even slightly off 1 takes the scaling path, which is right for
    // any axis-aligned mapping.
    bool axisAligned = map.uy == 0 && map.vx == 0;
    bool unscaled = axisAligned && map.ux == 1 && map.vy == 1;
    // Pixel centres land on texel centres exactly: both filters give the texel itself.
    bool onTexels = map.u0 == std::floor(map.u0) && map.v0 == std::floor(map.v0);
    if (unscaled && (!bilinear || onTexels)) {
        // Nearest sampling reads texel floor(x + 0.5 + u0), which is x plus this shift. With u0 =
        // -3.25 the shift is -3: pixel 10 samples at 7.25, texel 7. Bilinear gets here only with
        // whole offsets, since at -3.5 every pixel would mix two texels.
        int shiftX = static_cast<int>(std::floor(map.u0 + 0.5));
        int shiftY = static_cast<int>(std::floor(map.v0 + 0.5));
        DrawShifted<op, plain>(target, b, image, src, shiftX, shiftY, shape);
    } else if (axisAligned) {
        if (bilinear) {
            DrawAxisAligned<op, plain, true>(target, b, image, src, map, shape);
        } else {
            DrawAxisAligned<op, plain, false>(target, b, image, src, map, shape);
        }
    } else if (bilinear) {
        DrawGeneral<op, plain, true>(target, b, image, src, map, shape);
    } else {
        DrawGeneral<op, plain, false>(target, b, image, src, map, shape);
    }
}

template <BlendOp op>
void DrawWithOp(PixelBuffer& target, const Bounds& b, const PixelBuffer& image,
                const PixelRect& src, const InverseMap& map, const DrawStyle& style) {
    SourceShaping shape(style);
    // A style that changes nothing gets loops without the shaping step.
    if (shape.Plain()) {
        DrawWithShape<op, true>(target, b, image, src, map, style.bilinear, shape);
    } else {
        DrawWithShape<op, false>(target, b, image, src, map, style.bilinear, shape);
    }
}

}  // namespace

// Negative sizes become 0 and give an empty buffer. The pixel count uses the already clamped
// members, which relies on width and height being declared before pixels. An opaque buffer starts
// black, one with alpha fully transparent.
PixelBuffer::PixelBuffer(int w, int h, bool alpha)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      hasAlpha(alpha),
      pixels(static_cast<size_t>(width) * height, alpha ? 0u : 0xFF000000u) {}

uint32_t Premultiply(uint32_t argb) {
    uint32_t alpha = argb >> 24;
    if (alpha == 255) return argb;
    // ScaleAll also scales alpha by itself, turning 128 into 64, so the original alpha is put
    // back: 0x80FF0000 becomes 0x80800000.
    return (ScaleAll(argb, alpha) & 0x00FFFFFFu) | (alpha << 24);
}

uint32_t Unpremultiply(uint32_t pixel) {
    uint32_t alpha = pixel >> 24;
    // Opaque pixels are already straight, and alpha 0 would divide by zero.
    if (alpha == 255 || alpha == 0) return pixel;
    auto channel = [&](int shift) {
        // Adding half of alpha rounds the quotient: 64 at alpha 128 gives 16384 / 128 = 128. The
        // cap holds channels that exceed their alpha at 255. Low alphas keep little colour: at
        // alpha 1 a channel returns as 0 or 255.
        return std::min<uint32_t>(255, (((pixel >> shift) & 255) * 255 + alpha / 2) / alpha);
    };
    return (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// Overwrites without blending, so pixel must already be premultiplied.
void FillBuffer(PixelBuffer& target, const PixelRect& area, uint32_t pixel) {
    Bounds b = ClipBounds(target, area, area.x, area.y, area.x + area.width, area.y + area.height);
    if (b.Empty()) return;
    if (!target.hasAlpha) pixel |= 0xFF000000u;
    for (int y = b.y0; y < b.y1; ++y) std::fill(target.Row(y) + b.x0, target.Row(y) + b.x1, pixel);
}

// src must lie inside image, as the sampling loops check positions against src alone. map and
// corners must describe the same placement: corners choose which pixels are visited, map what each
// one reads.
void DrawMapped(PixelBuffer& target, const PixelRect& clip, const PixelBuffer& image,
                const PixelRect& src, const InverseMap& map, const double corners[8],
                const DrawStyle& style) {
    if (src.width <= 0 || src.height <= 0 || style.strength <= 0) return;
    double minX = corners[0], maxX = corners[0], minY = corners[1], maxY = corners[1];
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[2 * i]);
        maxX = std::max(maxX, corners[2 * i]);
        minY = std::min(minY, corners[2 * i + 1]);
        maxY = std::max(maxY, corners[2 * i + 1]);
    }
    // Far outside any target (or not a number): nothing to draw.
    constexpr double kFar = 1 << 24;
    // The limits also keep the conversions to int below in range.
    if (!(minX > -kFar && maxX < kFar && minY > -kFar && maxY < kFar)) return;
    // Rounding outwards visits every pixel the quad touches, so 10.2 to 20.7 gives columns 10 to
    // 20; the drawing loops then drop those whose centre samples outside the source.
    Bounds b = ClipBounds(target, clip, static_cast<int>(std::floor(minX)),
                          static_cast<int>(std::floor(minY)), static_cast<int>(std::ceil(maxX)),
                          static_cast<int>(std::ceil(maxY)));
    if (b.Empty()) return;
    switch (style.op) {
        case BlendOp::Over:
            DrawWithOp<BlendOp::Over>(target, b, image, src, map, style);
            break;
        case BlendOp::Add:
            DrawWithOp<BlendOp::Add>(target, b, image, src, map, style);
            break;
        case BlendOp::Multiply:
            DrawWithOp<BlendOp::Multiply>(target, b, image, src, map, style);
            break;
    }
}

void FillRectBlended(PixelBuffer& target, const PixelRect& clip, int x1, int y1, int x2, int y2,
                     uint32_t rgb, const DrawStyle& style) {
    Bounds b = ClipBounds(target, clip, x1, y1, x2, y2);
    if (b.Empty() || style.strength <= 0) return;
    // The top byte of rgb is ignored and replaced by full alpha, so transparency comes from
    // strength alone: white at strength 128 blends as 0x80808080. The style's bilinear and
    // useAlpha have no effect here.
    uint32_t e = SourceShaping(style)(0xFF000000u | (rgb & 0x00FFFFFFu));
    for (int y = b.y0; y < b.y1; ++y) {
        uint32_t* out = target.Row(y);
        for (int x = b.x0; x < b.x1; ++x) {
            switch (style.op) {
                case BlendOp::Over:
                    Blend<BlendOp::Over>(out[x], e);
                    break;
                case BlendOp::Add:
                    Blend<BlendOp::Add>(out[x], e);
                    break;
                case BlendOp::Multiply:
                    Blend<BlendOp::Multiply>(out[x], e);
                    break;
            }
        }
        if (!target.hasAlpha) KeepOpaque(out + b.x0, b.x1 - b.x0);
    }
}
