#include "kit/draw/software_raster.h"

#include <algorithm>
#include <cmath>

#include "kit/draw/span_blend.h"

// Every draw walks the target rows it covers; for each row it gathers the source pixels it puts
// there (sampled, tinted, weakened) into a span and blends the span in one pass. Targets without
// alpha start opaque and stay so: over adds exactly the alpha it takes away (a + (255 - a)),
// additive saturates and multiply leaves alpha alone.

namespace {

using span_blend::Mul255;
using span_blend::ScaleAll;

constexpr uint32_t kLowLanes = 0x00FF00FF;  // red and blue, or (shifted) alpha and green
constexpr int64_t kOne = 65536;             // 16.16 fixed point

// a + (b - a) * f / 256 per channel, f in 0..255.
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

    // Source pixels go through unchanged.
    bool Plain() const { return !forceOpaque && !tinted && !weakened; }
    // Only tint and strength change the colour (forcing opaque is done while gathering).
    bool Recolours() const { return tinted || weakened; }
    // Alpha bit forced into every source pixel inside the image.
    uint32_t OpaqueBit() const { return forceOpaque ? 0xFF000000u : 0u; }
    // Tint and strength as one factor per channel (ARGB bytes).
    uint32_t Factors() const {
        return (strength << 24) | (Mul255(tintR, strength) << 16) | (Mul255(tintG, strength) << 8) |
               Mul255(tintB, strength);
    }

    uint32_t operator()(uint32_t s) const {
        if (forceOpaque) s |= 0xFF000000u;
        if (s == 0) return 0;
        if (tinted) {
            s = (s & 0xFF000000u) | (Mul255((s >> 16) & 255, tintR) << 16) |
                (Mul255((s >> 8) & 255, tintG) << 8) | Mul255(s & 255, tintB);
        }
        if (weakened) s = ScaleAll(s, strength);
        return s;
    }
};

struct Bounds {
    int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

Bounds ClipBounds(const PixelBuffer& target, const PixelRect& clip, int x0, int y0, int x1,
                  int y1) {
    return Bounds{std::max({x0, clip.x, 0}), std::max({y0, clip.y, 0}),
                  std::min({x1, clip.x + clip.width, target.width}),
                  std::min({y1, clip.y + clip.height, target.height})};
}

// The row of source pixels being gathered, reused by every draw.
uint32_t* SpanBuffer(int count) {
    static thread_local std::vector<uint32_t> span;
    if (static_cast<int>(span.size()) < count) span.resize(count);
    return span.data();
}

// Tints and weakens gathered source pixels in place.
void RecolourSpan(uint32_t* span, int count, const SourceShaping& shape) {
    if (!shape.Recolours()) return;
    const uint32_t factors = shape.Factors();
    int i = 0;
#ifdef __SSE2__
    const __m128i f = _mm_set1_epi32(static_cast<int>(factors));
    for (; i + 4 <= count; i += 4) {
        auto* p = reinterpret_cast<__m128i*>(span + i);
        _mm_storeu_si128(p, span_blend::MulBytes(_mm_loadu_si128(p), f));
    }
#endif
    for (; i < count; ++i) {
        uint32_t s = span[i];
        span[i] = (Mul255(s >> 24, factors >> 24) << 24) |
                  (Mul255((s >> 16) & 255, (factors >> 16) & 255) << 16) |
                  (Mul255((s >> 8) & 255, (factors >> 8) & 255) << 8) |
                  Mul255(s & 255, factors & 255);
    }
}

template <BlendOp op>
void BlendShaped(uint32_t* out, const uint32_t* in, int count, const SourceShaping& shape) {
    if (shape.Plain()) {
        BlendSpan<op>(out, in, count);
        return;
    }
    uint32_t* span = SpanBuffer(count);
    const uint32_t opaque = shape.OpaqueBit();
    for (int i = 0; i < count; ++i) span[i] = in[i] | opaque;
    RecolourSpan(span, count, shape);
    BlendSpan<op>(out, span, count);
}

// Source pixels at whole-pixel offsets from the target: rows blended straight from the image.
template <BlendOp op>
void DrawShifted(PixelBuffer& target, Bounds b, const PixelBuffer& image, const PixelRect& src,
                 int shiftX, int shiftY, const SourceShaping& shape) {
    b.x0 = std::max(b.x0, -shiftX);
    b.x1 = std::min(b.x1, src.width - shiftX);
    b.y0 = std::max(b.y0, -shiftY);
    b.y1 = std::min(b.y1, src.height - shiftY);
    if (b.Empty()) return;
    for (int y = b.y0; y < b.y1; ++y) {
        const uint32_t* in = image.Row(src.y + y + shiftY) + src.x + b.x0 + shiftX;
        BlendShaped<op>(target.Row(y) + b.x0, in, b.x1 - b.x0, shape);
    }
}

// Where each target column of a scaled (not turned) draw reads: the texel to its left and right
// and the weight between them (0 for nearest sampling), or left -1 outside the image. The same
// for every row, so it is worked out once per draw.
struct Column {
    int left;
    int right;
    uint32_t weight;
};

// The columns of a draw, and each column's weight repeated in four 16-bit lanes (the four
// channels of its pixel) for the four-at-a-time blending of texels.
struct ColumnTable {
    const Column* columns;
    const uint16_t* weightLanes;
    int firstTexel;  // the texels any column reads: [firstTexel, lastTexel]
    int lastTexel;
};

template <bool bilinear>
ColumnTable ColumnsFor(int count, int64_t uStart, int64_t du, int width) {
    static thread_local std::vector<Column> columns;
    static thread_local std::vector<uint16_t> weightLanes;
    if (static_cast<int>(columns.size()) < count) columns.resize(count);
    if (bilinear && static_cast<int>(weightLanes.size()) < 4 * count) weightLanes.resize(4 * count);
    const int64_t limit = static_cast<int64_t>(width) * kOne;
    int64_t u = uStart;
    int first = width, last = -1;
    for (int i = 0; i < count; ++i, u += du) {
        Column& c = columns[i];
        if (u < 0 || u >= limit) {
            c = Column{-1, -1, 0};
        } else if constexpr (bilinear) {
            int64_t su = u - kOne / 2;
            int ix = static_cast<int>(su >> 16);
            c = Column{std::clamp(ix, 0, width - 1), std::clamp(ix + 1, 0, width - 1),
                       static_cast<uint32_t>((su >> 8) & 255)};
        } else {
            int ix = static_cast<int>(u >> 16);
            c = Column{ix, ix, 0};
        }
        if constexpr (bilinear) {
            std::fill_n(weightLanes.begin() + 4 * i, 4, static_cast<uint16_t>(c.weight));
        }
        if (c.left >= 0) {
            first = std::min({first, c.left, c.right});
            last = std::max({last, c.left, c.right});
        }
    }
    return ColumnTable{columns.data(), weightLanes.data(), first, last};
}

// The source pixels of one target row of a scaled draw, from its (blended) source row.
template <bool bilinear>
void GatherColumns(const uint32_t* row, const ColumnTable& table, int count, uint32_t opaque,
                   uint32_t* span) {
    const Column* columns = table.columns;
    int i = 0;
#ifdef __SSE2__
    if constexpr (bilinear) {
        // Four columns at a time: left and right texels weighted in 16-bit lanes.
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(opaque));
        for (; i + 4 <= count; i += 4) {
            const Column* c = columns + i;
            if (c[0].left < 0 || c[3].left < 0 || c[1].left < 0 || c[2].left < 0) break;
            __m128i left =
                _mm_set_epi32(static_cast<int>(row[c[3].left]), static_cast<int>(row[c[2].left]),
                              static_cast<int>(row[c[1].left]), static_cast<int>(row[c[0].left]));
            __m128i right =
                _mm_set_epi32(static_cast<int>(row[c[3].right]), static_cast<int>(row[c[2].right]),
                              static_cast<int>(row[c[1].right]), static_cast<int>(row[c[0].right]));
            const auto* lanes = reinterpret_cast<const __m128i*>(table.weightLanes + 4 * i);
            __m128i wLo = _mm_loadu_si128(lanes), wHi = _mm_loadu_si128(lanes + 1);
            auto mix = [&](__m128i l, __m128i r, __m128i w) {
                __m128i sum = _mm_add_epi16(_mm_mullo_epi16(l, _mm_sub_epi16(full, w)),
                                            _mm_mullo_epi16(r, w));
                return _mm_srli_epi16(sum, 8);
            };
            __m128i lo = mix(_mm_unpacklo_epi8(left, zero), _mm_unpacklo_epi8(right, zero), wLo);
            __m128i hi = mix(_mm_unpackhi_epi8(left, zero), _mm_unpackhi_epi8(right, zero), wHi);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(span + i),
                             _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
        }
    }
#endif
    for (; i < count; ++i) {
        const Column& c = columns[i];
        uint32_t s = 0;
        if (c.left >= 0) {
            s = row[c.left];
            if (bilinear && c.weight) s = Lerp(s, row[c.right], c.weight);
            s |= opaque;
        }
        span[i] = s;
    }
}

// Scaled (and mirrored) but not turned: each target row reads one source row, or for bilinear
// sampling one row blended from two, made once per target row.
template <BlendOp op, bool bilinear>
void DrawAxisAligned(PixelBuffer& target, Bounds b, const PixelBuffer& image, const PixelRect& src,
                     const InverseMap& map, const SourceShaping& shape) {
    const int count = b.x1 - b.x0;
    const int maxY = src.height - 1;
    const ColumnTable columns =
        ColumnsFor<bilinear>(count, std::llround((map.ux * (b.x0 + 0.5) + map.u0) * kOne),
                             std::llround(map.ux * kOne), src.width);
    static thread_local std::vector<uint32_t> blendedRow;
    if constexpr (bilinear) blendedRow.resize(src.width);
    uint32_t* span = SpanBuffer(count);
    const uint32_t opaque = shape.OpaqueBit();
    for (int y = b.y0; y < b.y1; ++y) {
        int64_t v = std::llround((map.vy * (y + 0.5) + map.v0) * kOne);
        if (v < 0 || v >= static_cast<int64_t>(src.height) * kOne) continue;
        const uint32_t* row;
        if constexpr (bilinear) {
            int64_t sv = v - kOne / 2;
            int iy = static_cast<int>(sv >> 16);
            uint32_t fy = static_cast<uint32_t>((sv >> 8) & 255);
            const uint32_t* r0 = image.Row(src.y + std::clamp(iy, 0, maxY)) + src.x;
            const uint32_t* r1 = image.Row(src.y + std::clamp(iy + 1, 0, maxY)) + src.x;
            if (fy == 0) {
                row = r0;
            } else {
                for (int i = columns.firstTexel; i <= columns.lastTexel; ++i)
                    blendedRow[i] = Lerp(r0[i], r1[i], fy);
                row = blendedRow.data();
            }
        } else {
            row = image.Row(src.y + static_cast<int>(v >> 16)) + src.x;
        }
        // A row of a light map that is white throughout multiplies by one: nothing to do.
        if (op == BlendOp::Multiply && !shape.Recolours() &&
            std::all_of(row + columns.firstTexel, row + columns.lastTexel + 1,
                        [](uint32_t p) { return p == 0xFFFFFFFFu; }))
            continue;
        GatherColumns<bilinear>(row, columns, count, opaque, span);
        RecolourSpan(span, count, shape);
        BlendSpan<op>(target.Row(y) + b.x0, span, count);
    }
}

// Turned: source positions move along both axes across a target row.
template <BlendOp op, bool bilinear>
void DrawTurned(PixelBuffer& target, Bounds b, const PixelBuffer& image, const PixelRect& src,
                const InverseMap& map, const SourceShaping& shape) {
    const int64_t du = std::llround(map.ux * kOne), dv = std::llround(map.vx * kOne);
    const int64_t limitU = static_cast<int64_t>(src.width) * kOne;
    const int64_t limitV = static_cast<int64_t>(src.height) * kOne;
    const int maxX = src.width - 1, maxY = src.height - 1;
    const int count = b.x1 - b.x0;
    uint32_t* span = SpanBuffer(count);
    const uint32_t opaque = shape.OpaqueBit();
    for (int y = b.y0; y < b.y1; ++y) {
        double cx = b.x0 + 0.5, cy = y + 0.5;
        int64_t u = std::llround((map.ux * cx + map.uy * cy + map.u0) * kOne);
        int64_t v = std::llround((map.vx * cx + map.vy * cy + map.v0) * kOne);
        for (int i = 0; i < count; ++i, u += du, v += dv) {
            if (u < 0 || v < 0 || u >= limitU || v >= limitV) {
                span[i] = 0;
                continue;
            }
            uint32_t s;
            if constexpr (bilinear) {
                int64_t su = u - kOne / 2, sv = v - kOne / 2;
                int ix = static_cast<int>(su >> 16), iy = static_cast<int>(sv >> 16);
                uint32_t fx = static_cast<uint32_t>((su >> 8) & 255);
                uint32_t fy = static_cast<uint32_t>((sv >> 8) & 255);
                const uint32_t* r0 = image.Row(src.y + std::clamp(iy, 0, maxY)) + src.x;
                const uint32_t* r1 = image.Row(src.y + std::clamp(iy + 1, 0, maxY)) + src.x;
                int x0 = std::clamp(ix, 0, maxX), x1 = std::clamp(ix + 1, 0, maxX);
                s = Lerp(Lerp(r0[x0], r0[x1], fx), Lerp(r1[x0], r1[x1], fx), fy);
            } else {
                s = image.Row(src.y + static_cast<int>(v >> 16))[src.x + static_cast<int>(u >> 16)];
            }
            span[i] = s | opaque;
        }
        RecolourSpan(span, count, shape);
        BlendSpan<op>(target.Row(y) + b.x0, span, count);
    }
}

template <BlendOp op>
void DrawWithOp(PixelBuffer& target, const Bounds& b, const PixelBuffer& image,
                const PixelRect& src, const InverseMap& map, const DrawStyle& style) {
    SourceShaping shape(style);
    bool axisAligned = map.uy == 0 && map.vx == 0;
    // An image drawn at its own size lands on whole pixels, also under bilinear filtering: a
    // half-pixel shift is not worth a blurred copy that costs several times as much.
    if (axisAligned && map.ux == 1 && map.vy == 1) {
        int shiftX = static_cast<int>(std::floor(map.u0 + 0.5));
        int shiftY = static_cast<int>(std::floor(map.v0 + 0.5));
        DrawShifted<op>(target, b, image, src, shiftX, shiftY, shape);
    } else if (axisAligned) {
        if (style.bilinear) {
            DrawAxisAligned<op, true>(target, b, image, src, map, shape);
        } else {
            DrawAxisAligned<op, false>(target, b, image, src, map, shape);
        }
    } else if (style.bilinear) {
        DrawTurned<op, true>(target, b, image, src, map, shape);
    } else {
        DrawTurned<op, false>(target, b, image, src, map, shape);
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
    if (style.op == BlendOp::Over && (e >> 24) == 255) {
        FillBuffer(target, PixelRect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}, e);
        return;
    }
    const int count = b.x1 - b.x0;
    uint32_t* span = SpanBuffer(count);
    std::fill(span, span + count, e);
    for (int y = b.y0; y < b.y1; ++y) {
        uint32_t* out = target.Row(y) + b.x0;
        switch (style.op) {
            case BlendOp::Over:
                BlendSpan<BlendOp::Over>(out, span, count);
                break;
            case BlendOp::Add:
                BlendSpan<BlendOp::Add>(out, span, count);
                break;
            case BlendOp::Multiply:
                BlendSpan<BlendOp::Multiply>(out, span, count);
                break;
        }
    }
}
