#pragma once
#include <cstdint>

#include "kit/draw/software_raster.h"
#ifdef __SSE2__
#include <emmintrin.h>
#endif
// Blending a row of ready source pixels (premultiplied ARGB, 0 meaning "leave the target") into a
// row of the target: the innermost loop of every draw, four pixels at a time where the processor
// allows.

namespace span_blend {

// a * b / 255, rounded.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Every channel times factor / 255.
inline uint32_t ScaleAll(uint32_t p, uint32_t factor) {
    constexpr uint32_t kLow = 0x00FF00FF;
    uint32_t rb = (p & kLow) * factor + 0x00800080;
    rb = ((rb + ((rb >> 8) & kLow)) >> 8) & kLow;
    uint32_t ag = ((p >> 8) & kLow) * factor + 0x00800080;
    ag = (ag + ((ag >> 8) & kLow)) & ~kLow;
    return rb | ag;
}

// Per-channel saturating sum.
inline uint32_t AddSaturated(uint32_t a, uint32_t b) {
    constexpr uint32_t kLow = 0x00FF00FF;
    uint32_t rb = (a & kLow) + (b & kLow);
    rb |= 0x01000100 - ((rb >> 8) & 0x00010001);
    uint32_t ag = ((a >> 8) & kLow) + ((b >> 8) & kLow);
    ag |= 0x01000100 - ((ag >> 8) & 0x00010001);
    return (rb & kLow) | ((ag & kLow) << 8);
}

template <BlendOp op>
inline void BlendPixel(uint32_t& d, uint32_t e) {
    if (e == 0) return;
    uint32_t alpha = e >> 24;
    if constexpr (op == BlendOp::Over) {
        d = alpha == 255 ? e : e + ScaleAll(d, 255 - alpha);
    } else if constexpr (op == BlendOp::Add) {
        d = AddSaturated(d, e);
    } else {
        // target x (source + what the source leaves uncovered); alpha stays.
        uint32_t cover = 255 - alpha;
        uint32_t r = Mul255((d >> 16) & 255, ((e >> 16) & 255) + cover);
        uint32_t g = Mul255((d >> 8) & 255, ((e >> 8) & 255) + cover);
        uint32_t b = Mul255(d & 255, (e & 255) + cover);
        d = (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
}

#ifdef __SSE2__
// 16-bit lanes times 16-bit factors / 255, rounded.
inline __m128i MulDiv255(__m128i x, __m128i factor) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, factor), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels' byte channels times four per-channel factors (bytes) / 255.
inline __m128i MulBytes(__m128i pixels, __m128i factors) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = MulDiv255(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi8(factors, zero));
    __m128i hi = MulDiv255(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi8(factors, zero));
    return _mm_packus_epi16(lo, hi);
}

// (255 - alpha) of each pixel in all four of its bytes; alphaByte puts 255 in the alpha byte
// instead.
inline __m128i InverseAlphaBytes(__m128i e, bool alphaByte) {
    __m128i inv = _mm_srli_epi32(_mm_xor_si128(e, _mm_set1_epi32(-1)), 24);
    inv = _mm_or_si128(inv, _mm_slli_epi32(inv, 8));
    inv = _mm_or_si128(inv, _mm_slli_epi32(inv, 16));
    if (alphaByte) inv = _mm_or_si128(inv, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    return inv;
}

template <BlendOp op>
inline __m128i BlendFour(__m128i d, __m128i e) {
    if constexpr (op == BlendOp::Over) {
        return _mm_adds_epu8(e, MulBytes(d, InverseAlphaBytes(e, false)));
    } else if constexpr (op == BlendOp::Add) {
        return _mm_adds_epu8(d, e);
    } else {
        // Colour factors e + (255 - alpha) never pass 255 (premultiplied); alpha's factor is 255.
        __m128i colour = _mm_and_si128(e, _mm_set1_epi32(0x00FFFFFF));
        __m128i factors = _mm_adds_epu8(colour, InverseAlphaBytes(e, true));
        return MulBytes(d, factors);
    }
}
#endif

}  // namespace span_blend

template <BlendOp op>
inline void BlendSpan(uint32_t* out, const uint32_t* span, int count) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(span + i));
        // Nothing to draw in these four: the common case at the edges of sprites and text.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(e, zero)) == 0xFFFF) continue;
        auto* target = reinterpret_cast<__m128i*>(out + i);
        if constexpr (op == BlendOp::Multiply) {
            // Opaque white multiplies by one: lit parts of a light map leave the target as it is.
            __m128i white = _mm_cmpeq_epi32(e, _mm_set1_epi32(-1));
            if (_mm_movemask_epi8(white) == 0xFFFF) continue;
        }
        if constexpr (op == BlendOp::Over) {
            __m128i opaque = _mm_cmpeq_epi32(_mm_srli_epi32(e, 24), _mm_set1_epi32(255));
            if (_mm_movemask_epi8(opaque) == 0xFFFF) {
                _mm_storeu_si128(target, e);
                continue;
            }
        }
        _mm_storeu_si128(target, span_blend::BlendFour<op>(_mm_loadu_si128(target), e));
    }
#endif
    for (; i < count; ++i) span_blend::BlendPixel<op>(out[i], span[i]);
}
