#include "kit/software_raster.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kLowLanes = 0x00FF00FF;  // red and blue, or (shifted) alpha and green
constexpr int64_t kOne = 65536;             // 16.16 fixed point

// a * b / 255, rounded.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Every channel times factor / 255.
inline uint32_t ScaleAll(uint32_t p, uint32_t factor) {
    uint32_t rb = (p & kLowLanes) * factor + 0x00800080;
    rb = ((rb + ((rb >> 8) & kLowLanes)) >> 8) & kLowLanes;
    uint32_t ag = ((p >> 8) & kLowLanes) * factor + 0x00800080;
    ag = (ag + ((ag >> 8) & kLowLanes)) & ~kLowLanes;
    return rb | ag;
}

// Per-lane saturating sum.
inline uint32_t AddSaturated(uint32_t a, uint32_t b) {
    uint32_t rb = (a & kLowLanes) + (b & kLowLanes);
    rb |= 0x01000100 - ((rb >> 8) & 0x00010001);
    uint32_t ag = ((a >> 8) & kLowLanes) + ((b >> 8) & kLowLanes);
    ag |= 0x01000100 - ((ag >> 8) & 0x00010001);
    return (rb & kLowLanes) | ((ag & kLowLanes) << 8);
}

// a + (b - a) * f / 256 per channel, f in 0..256.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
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

    explicit SourceShaping(const DrawStyle& style)
        : forceOpaque(!style.useAlpha),
          tinted(style.tintR < 255 || style.tintG < 255 || style.tintB < 255),
          weakened(style.strength < 255),
          tintR(std::clamp(style.tintR, 0, 255)),
          tintG(std::clamp(style.tintG, 0, 255)),
          tintB(std::clamp(style.tintB, 0, 255)),
          strength(std::clamp(style.strength, 0, 255)) {}

    uint32_t operator()(uint32_t s) const {
        if (forceOpaque) s |= 0xFF000000u;
        if (tinted) {
            s = (s & 0xFF000000u) | (Mul255((s >> 16) & 255, tintR) << 16) |
                (Mul255((s >> 8) & 255, tintG) << 8) | Mul255(s & 255, tintB);
        }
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
            d = e + ScaleAll(d, 255 - alpha);
        }
    } else if constexpr (op == BlendOp::Add) {
        if (e != 0) d = AddSaturated(d, e);
    } else {
        // dst x (src + what the source leaves uncovered): transparent parts keep the target.
        uint32_t cover = 255 - alpha;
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
    Bounds b{std::max({x0, clip.x, 0}), std::max({y0, clip.y, 0}),
             std::min({x1, clip.x + clip.width, target.width}),
             std::min({y1, clip.y + clip.height, target.height})};
    return b;
}

// Source pixels at whole-pixel offsets from the destination: a straight copy loop.
template <BlendOp op>
void DrawShifted(PixelBuffer& target, Bounds b, const PixelBuffer& image, const PixelRect& src,
                 int shiftX, int shiftY, const SourceShaping& shape) {
    b.x0 = std::max(b.x0, -shiftX);
    b.x1 = std::min(b.x1, src.width - shiftX);
    b.y0 = std::max(b.y0, -shiftY);
    b.y1 = std::min(b.y1, src.height - shiftY);
    if (b.Empty()) return;
    for (int y = b.y0; y < b.y1; ++y) {
        uint32_t* out = target.Row(y) + b.x0;
        const uint32_t* in = image.Row(src.y + y + shiftY) + src.x + b.x0 + shiftX;
        int count = b.x1 - b.x0;
        for (int i = 0; i < count; ++i) Blend<op>(out[i], shape(in[i]));
        if (!target.hasAlpha) KeepOpaque(out, count);
    }
}

template <BlendOp op, bool bilinear>
void DrawGeneral(PixelBuffer& target, Bounds b, const PixelBuffer& image, const PixelRect& src,
                 const InverseMap& map, const SourceShaping& shape) {
    const int64_t du = std::llround(map.ux * kOne), dv = std::llround(map.vx * kOne);
    const int64_t limitU = static_cast<int64_t>(src.width) * kOne;
    const int64_t limitV = static_cast<int64_t>(src.height) * kOne;
    const int maxX = src.width - 1, maxY = src.height - 1;
    for (int y = b.y0; y < b.y1; ++y) {
        double cx = b.x0 + 0.5, cy = y + 0.5;
        int64_t u = std::llround((map.ux * cx + map.uy * cy + map.u0) * kOne);
        int64_t v = std::llround((map.vx * cx + map.vy * cy + map.v0) * kOne);
        uint32_t* out = target.Row(y);
        for (int x = b.x0; x < b.x1; ++x, u += du, v += dv) {
            if (u < 0 || v < 0 || u >= limitU || v >= limitV) continue;
            uint32_t s;
            if constexpr (bilinear) {
                int64_t su = u - kOne / 2, sv = v - kOne / 2;
                int ix = static_cast<int>(su >> 16), iy = static_cast<int>(sv >> 16);
                uint32_t fx = static_cast<uint32_t>((su >> 8) & 255);
                uint32_t fy = static_cast<uint32_t>((sv >> 8) & 255);
                int x0 = std::clamp(ix, 0, maxX), x1 = std::clamp(ix + 1, 0, maxX);
                const uint32_t* r0 = image.Row(src.y + std::clamp(iy, 0, maxY)) + src.x;
                const uint32_t* r1 = image.Row(src.y + std::clamp(iy + 1, 0, maxY)) + src.x;
                s = Lerp(Lerp(r0[x0], r0[x1], fx), Lerp(r1[x0], r1[x1], fx), fy);
            } else {
                s = image.Row(src.y + static_cast<int>(v >> 16))[src.x + static_cast<int>(u >> 16)];
            }
            Blend<op>(out[x], shape(s));
        }
        if (!target.hasAlpha) KeepOpaque(out + b.x0, b.x1 - b.x0);
    }
}

template <BlendOp op>
void DrawWithOp(PixelBuffer& target, const Bounds& b, const PixelBuffer& image,
                const PixelRect& src, const InverseMap& map, const DrawStyle& style) {
    SourceShaping shape(style);
    bool unscaled = map.ux == 1 && map.vy == 1 && map.uy == 0 && map.vx == 0;
    // Pixel centres land on texel centres exactly: both filters give the texel itself.
    bool onTexels = map.u0 == std::floor(map.u0) && map.v0 == std::floor(map.v0);
    if (unscaled && (!style.bilinear || onTexels)) {
        int shiftX = static_cast<int>(std::floor(map.u0 + 0.5));
        int shiftY = static_cast<int>(std::floor(map.v0 + 0.5));
        DrawShifted<op>(target, b, image, src, shiftX, shiftY, shape);
    } else if (style.bilinear) {
        DrawGeneral<op, true>(target, b, image, src, map, shape);
    } else {
        DrawGeneral<op, false>(target, b, image, src, map, shape);
    }
}

}  // namespace

PixelBuffer::PixelBuffer(int w, int h, bool alpha)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      hasAlpha(alpha),
      pixels(static_cast<size_t>(width) * height, alpha ? 0u : 0xFF000000u) {}

uint32_t Premultiply(uint32_t argb) {
    uint32_t alpha = argb >> 24;
    if (alpha == 255) return argb;
    return (ScaleAll(argb, alpha) & 0x00FFFFFFu) | (alpha << 24);
}

uint32_t Unpremultiply(uint32_t pixel) {
    uint32_t alpha = pixel >> 24;
    if (alpha == 255 || alpha == 0) return pixel;
    auto channel = [&](int shift) {
        return std::min<uint32_t>(255, (((pixel >> shift) & 255) * 255 + alpha / 2) / alpha);
    };
    return (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

void FillBuffer(PixelBuffer& target, const PixelRect& area, uint32_t pixel) {
    Bounds b = ClipBounds(target, area, area.x, area.y, area.x + area.width, area.y + area.height);
    if (b.Empty()) return;
    if (!target.hasAlpha) pixel |= 0xFF000000u;
    for (int y = b.y0; y < b.y1; ++y) std::fill(target.Row(y) + b.x0, target.Row(y) + b.x1, pixel);
}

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
    if (!(minX > -kFar && maxX < kFar && minY > -kFar && maxY < kFar)) return;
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
