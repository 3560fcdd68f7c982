/*
 * Alpha-blends rows of 32-bit pixels onto a destination, four at a time where SSE2 is available
 * and one at a time for the rest. BlendArgb is the way in: it chooses the coverage path or the
 * general path once per call, and decides for each row whether the last partial group may run past
 * the row's end. One row can pass through both the vector and the per-pixel code, so the two must
 * give equal results and a formula changed in one has to change in its twin. The only state kept
 * between calls is a per-thread table of tinted colours.
 */
#include "SoftwareBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Orvana::Render::Detail {
namespace {

// floor(x / 255) for x up to 255 * 255, as SDL's blitter divides.
constexpr std::uint32_t Div255(std::uint32_t x) {
    // The added 1 makes exact multiples come out whole: 254 gives 255 >> 8 = 0, while 255 gives
    // 256 >> 8 = 1.
    return (x + 1 + (x >> 8)) >> 8;
}

// Without modulation SDL blends 32-bit pixels with shifts by 8: between formats colour is
// (d * (256 - a) + s * a) >> 8 and alpha a + (da * (255 - a)) >> 8; within ARGB8888 each product is
// shifted alone, alpha taken as 255 for the source.
inline std::uint32_t BlendPixelPlain(std::uint32_t s, std::uint32_t d, bool sameFormat) {
    const std::uint32_t a = s >> 24;
    // The two ends must bypass the shifts, which lose a little: with a = 0 in the same-format case
    // a destination channel of 255 would become 255 * 255 >> 8 = 254.
    if (a == 0) return d;
    if (a == 255) return s;
    const std::uint32_t da = d >> 24;
    if (sameFormat) {
        auto channel = [&](int shift) {
            return (((((s >> shift) & 0xFF) * a) >> 8) + ((((d >> shift) & 0xFF) * (255 - a)) >> 8)) << shift;
        };
        // Both products round down separately, so an opaque destination does not stay at 255: a =
        // 128 over da = 255 gives 127 + 126 = 253.
        return ((((255 * a) >> 8) + ((da * (255 - a)) >> 8)) << 24) | channel(16) | channel(8) | channel(0);
    }
    auto channel = [&](int shift) {
        // The weights add up to 256, so equal source and destination colours come out unchanged.
        // The sum is at most 255 * 256, which keeps the result within its byte.
        return ((((d >> shift) & 0xFF) * (256 - a) + ((s >> shift) & 0xFF) * a) >> 8) << shift;
    };
    return ((a + ((da * (255 - a)) >> 8)) << 24) | channel(16) | channel(8) | channel(0);
}

// With colour or alpha modulation: colour times alpha, over the destination times (255 - alpha).
inline std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t d, Color tint, bool modulates,
                                bool sameFormat) {
    if (!modulates) return BlendPixelPlain(s, d, sameFormat);
    std::uint32_t sa = s >> 24, sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
    if (modulates) {
        sr = Div255(sr * tint.R);
        sg = Div255(sg * tint.G);
        sb = Div255(sb * tint.B);
        sa = Div255(sa * tint.A);
    }
    // Tested after the tint is applied, since modulation can bring a faint pixel to zero: alpha 1
    // under a tint alpha of 128 gives Div255(128) = 0.
    if (sa == 0) return d;
    if (sa == 255) return 0xFF000000u | (sr << 16) | (sg << 8) | sb;
    const std::uint32_t inv = 255 - sa;
    const std::uint32_t da = d >> 24, dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
    // The two terms are at most sa and 255 - sa, so a channel never exceeds 255 and cannot carry
    // into its neighbour when the pixel is packed.
    const std::uint32_t r = Div255(sr * sa) + Div255(inv * dr);
    const std::uint32_t g = Div255(sg * sa) + Div255(inv * dg);
    const std::uint32_t b = Div255(sb * sa) + Div255(inv * db);
    const std::uint32_t a = sa + Div255(inv * da);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// floor(x / 255) as Div255, for x up to 255 * 255: x * 0x8081 >> 23 is exact there and takes
// two instructions instead of four.
inline __m128i Div255x8(__m128i x) {
    // The high half of the unsigned product is already a shift by 16, and 7 more make 23. The cast
    // only keeps the bit pattern of 0x8081; the multiply reads it as unsigned.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Two pixels as eight 16-bit lanes (B, G, R, A each), unmodulated, as BlendPixelPlain.
// Transparent and opaque pixels are chosen later.
inline __m128i BlendTwoPlain(__m128i s, __m128i d, bool sameFormat) {
    // Copies lane 3 of each half, the pixel's alpha, over all four of its lanes, so one multiply
    // weights the whole pixel.
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    // _mm_set_epi16 lists the highest lane first, so the -1 entries select lanes 7 and 3, the two
    // alphas.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    if (sameFormat) {
        // The alpha lanes of the source become 255, so the common multiply by a yields the 255 * a
        // term of the per-pixel formula.
        const __m128i source =
            _mm_or_si128(_mm_andnot_si128(alphaLanes, s), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(source, a), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, inv), 8));
    }
    const __m128i destFactor = _mm_or_si128(
        _mm_andnot_si128(alphaLanes, _mm_sub_epi16(_mm_set1_epi16(256), a)), _mm_and_si128(alphaLanes, inv));
    // The factor 256 in the alpha lanes lets a pass through the final shift undiminished. The
    // largest sum in any lane is 255 * 256 = 65280, which still fits 16 unsigned bits.
    const __m128i sourceFactor =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, _mm_set1_epi16(256)));
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, destFactor), _mm_mullo_epi16(s, sourceFactor)), 8);
}

// Two pixels as eight 16-bit lanes (B, G, R, A each).
inline __m128i BlendTwo(__m128i s, __m128i d, __m128i mod, bool modulates) {
    if (modulates) s = Div255x8(_mm_mullo_epi16(s, mod));
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    // Colour is multiplied by alpha, alpha itself is kept.
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    // With 255 as the factor in the alpha lanes, Div255x8 returns a itself there. At a = 0 the
    // whole result is exactly d and at a = 255 exactly s, so callers need no selection afterwards,
    // unlike with BlendTwoPlain.
    const __m128i factor = _mm_or_si128(_mm_and_si128(a, colourLanes), alpha255);
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(Div255x8(_mm_mullo_epi16(s, factor)), Div255x8(_mm_mullo_epi16(d, inv)));
}
#endif

void BlendRow(const std::uint32_t* s, std::uint32_t* d, int width, Color tint, bool sameFormat,
              bool wholeTail) {
    // A white tint is more than a shortcut, as it selects the shift arithmetic with its different
    // rounding: 255 at alpha 128 over 0 between formats gives 127, where the division by 255 would
    // give 128.
    const bool modulates = !(tint == Color::White());
    int x = 0;
#if defined(__SSE2__)
    // Only with a full tint alpha does an opaque source pixel remain opaque, which the copying
    // branch below depends on.
    const bool opaqueStays = tint.A == 255;
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Lanes run B, G, R, A from the lowest up, the order in which unpacking an ARGB8888 pixel
    // leaves its bytes.
    const __m128i mod = _mm_set_epi16(tint.A, tint.R, tint.G, tint.B, tint.A, tint.R, tint.G, tint.B);
    // The last pixels of a row go through the same arithmetic as a group, the pixels past the
    // row read as transparent (which leaves the destination as it is): a glyph's edge blended
    // one pixel at a time costs more than a whole group.
    alignas(16) static constexpr std::int32_t keep[8] = {-1, -1, -1, -1, 0, 0, 0, 0};
    // With wholeTail the loop also takes the partial group and x ends at or past width, so the
    // per-pixel loop has nothing left. Without it, the last width & 3 pixels go there.
    const int groups = wholeTail ? width : width & ~3;
    for (; x < groups; x += 4) {
        __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        // Sliding the load through keep sets the mask: for width 6 at x = 4 it starts at keep + 2
        // and reads -1, -1, 0, 0, so two pixels stay and two become transparent.
        if (x + 4 > width)
            src =
                _mm_and_si128(src, _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + 4 - (width - x))));
        const __m128i alpha = _mm_and_si128(src, alphaBits);
        // Transparent runs (most of a glyph's box) are skipped, opaque ones copied.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        // A masked partial group has alpha 0 past the row, so it can never pass this test and
        // overwrite pixels beyond the end.
        if (opaqueStays && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xFFFF) {
            // Opaque pixels replace the destination: only the tint applies (a glyph's core).
            if (modulates)
                _mm_storeu_si128(
                    reinterpret_cast<__m128i*>(d + x),
                    _mm_packus_epi16(Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), mod)),
                                     Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), mod))));
            else
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        if (!modulates) {
            const __m128i blended = _mm_packus_epi16(
                BlendTwoPlain(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), sameFormat),
                BlendTwoPlain(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), sameFormat));
            // The shift arithmetic is inexact at alpha 0 and 255, so those pixels are taken from
            // dst and src instead, matching the early returns of BlendPixelPlain. This also keeps
            // the pixels past the row unchanged.
            const __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, alphaBits);
            const __m128i picked =
                _mm_or_si128(_mm_and_si128(opaque, src), _mm_andnot_si128(opaque, blended));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                             _mm_or_si128(_mm_and_si128(clear, dst), _mm_andnot_si128(clear, picked)));
            continue;
        }
        const __m128i lo =
            BlendTwo(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), mod, modulates);
        const __m128i hi =
            BlendTwo(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), mod, modulates);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < width; ++x)
        d[x] = BlendPixel(s[x], d[x], tint, modulates, sameFormat);
}

// Coverage pictures (white with alpha) under a tint: each coverage value's tinted, premultiplied
// colour comes from a table, so a blend is the destination times (255 - alpha) plus that.
struct CoverageTable {
    // The tint the entries were built for; CoverageFor compares it to decide whether they still
    // hold.
    Color tint{0, 0, 0, 0};
    // Indexed by the coverage alpha; each entry is packed as ARGB with its colour already
    // multiplied by its alpha.
    std::uint32_t colour[256] = {};
};

// Keeps one table per thread and rebuilds its 256 entries when the tint differs from the last one.
// The returned reference is overwritten by the next call with another tint on the same thread, so
// it should not be held across calls.
const CoverageTable& CoverageFor(Color tint) {
    thread_local CoverageTable table;
    thread_local bool built = false;
    if (!built || !(table.tint == tint)) {
        for (std::uint32_t a = 0; a < 256; ++a) {
            // Alpha is scaled first and colour by the result: coverage 255 with tint alpha 128
            // gives sa = 128, and a tint red of 200 then gives Div255(25600) = 100.
            const std::uint32_t sa = Div255(a * tint.A);
            table.colour[a] =
                (sa << 24) | (Div255(tint.R * sa) << 16) | (Div255(tint.G * sa) << 8) | Div255(tint.B * sa);
        }
        table.tint = tint;
        built = true;
    }
    return table;
}

// table: null for an opaque tint, which needs none.
void BlendCoverageRow(const std::uint32_t* s, std::uint32_t* d, int width, Color tint,
                      const CoverageTable* table, bool wholeTail) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // The 255 in the alpha lanes makes the product with the coverage return the coverage itself,
    // so colour and alpha come from a single multiply.
    const __m128i tint16 = _mm_set_epi16(255, tint.R, tint.G, tint.B, 255, tint.R, tint.G, tint.B);
    alignas(16) static constexpr std::int32_t keep[8] = {-1, -1, -1, -1, 0, 0, 0, 0};
    const int groups = wholeTail ? width : width & ~3;
    for (; x < groups; x += 4) {
        __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        if (x + 4 > width)
            src =
                _mm_and_si128(src, _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + 4 - (width - x))));
        const __m128i alpha = _mm_and_si128(src, alphaBits);
        // From here on only the alpha of the source matters; its colour is taken to be white and
        // is not read.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        if (table == nullptr) {
            // An opaque tint times the coverage is the premultiplied colour itself.
            auto tinted = [&](__m128i s16, __m128i d16) {
                __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
                a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
                return _mm_add_epi16(Div255x8(_mm_mullo_epi16(a, tint16)),
                                     Div255x8(_mm_mullo_epi16(d16, _mm_sub_epi16(_mm_set1_epi16(255), a))));
            };
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(d + x),
                _mm_packus_epi16(tinted(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero)),
                                 tinted(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero))));
            continue;
        }
        // SSE2 has no table lookup, so the four pixels go through memory to be indexed one by one.
        // The aligned store requires the 16-byte alignment of this array.
        alignas(16) std::uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), src);
        // Arguments go from the highest lane down, hence lanes[3] first. Pixels masked off past
        // the row have alpha 0 and fetch an entry of 0, which leaves their destination as it was.
        const __m128i p = _mm_set_epi32(
            static_cast<int>(table->colour[lanes[3] >> 24]), static_cast<int>(table->colour[lanes[2] >> 24]),
            static_cast<int>(table->colour[lanes[1] >> 24]), static_cast<int>(table->colour[lanes[0] >> 24]));
        auto half = [&](__m128i p16, __m128i d16) {
            __m128i a = _mm_shufflelo_epi16(p16, _MM_SHUFFLE(3, 3, 3, 3));
            a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
            // p16 is already premultiplied, so it is added without another multiply by alpha. Each
            // of its channels is at most a, which keeps the sum within 255.
            return _mm_add_epi16(p16, Div255x8(_mm_mullo_epi16(d16, _mm_sub_epi16(_mm_set1_epi16(255), a))));
        };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                         _mm_packus_epi16(half(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(dst, zero)),
                                          half(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(dst, zero))));
    }
#endif
    for (; x < width; ++x) {
        const std::uint32_t a = s[x] >> 24;
        // Both forms give the same premultiplied colour as the vector groups, so a tail pixel
        // matches its neighbours.
        const std::uint32_t c = table != nullptr ? table->colour[a]
                                                 : (a << 24) | (Div255(tint.R * a) << 16) |
                                                       (Div255(tint.G * a) << 8) | Div255(tint.B * a);
        const std::uint32_t inv = 255 - (c >> 24), o = d[x];
        d[x] = (((c >> 24) + Div255(inv * (o >> 24))) << 24) |
               ((((c >> 16) & 0xFF) + Div255(inv * ((o >> 16) & 0xFF))) << 16) |
               ((((c >> 8) & 0xFF) + Div255(inv * ((o >> 8) & 0xFF))) << 8) |
               ((c & 0xFF) + Div255(inv * (o & 0xFF)));
    }
}

} // namespace

void BlendArgb(const std::uint32_t* source, int sourcePitch, std::uint32_t* dest, int destPitch, int width,
               int height, Color tint, bool sameFormat, const std::uint32_t* sourceEnd,
               const std::uint32_t* destEnd, bool coverage) {
    if (width <= 0 || tint.A == 0) return;
    // Pixels needed to fill up the last group of four: width 6 gives 2, width 5 gives 3, and the
    // outer & 3 turns the 4 of width 8 into 0.
    const int over = (4 - (width & 3)) & 3;
    // Coverage under a white tint goes on to BlendRow, whose unmodulated shift arithmetic rounds
    // differently from the coverage formula.
    if (coverage && !(tint == Color::White())) {
        // Fetched once for all rows, since the tint does not change within a call.
        const CoverageTable* table = tint.A == 255 ? nullptr : &CoverageFor(tint);
        for (int y = 0; y < height; ++y) {
            const std::uint32_t* s = source + static_cast<long>(y) * sourcePitch;
            std::uint32_t* d = dest + static_cast<long>(y) * destPitch;
            BlendCoverageRow(s, d, width, tint, table,
                             s + width + over <= sourceEnd && d + width + over <= destEnd);
        }
        return;
    }
    // The room past the end is tested for each row: the extra pixels may belong to the next row,
    // so usually only rows near the end of a buffer fall back to the per-pixel tail. Memory before
    // destEnd must be writable, as those pixels are stored back.
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* s = source + static_cast<long>(y) * sourcePitch;
        std::uint32_t* d = dest + static_cast<long>(y) * destPitch;
        BlendRow(s, d, width, tint, sameFormat, s + width + over <= sourceEnd && d + width + over <= destEnd);
    }
}

} // namespace Orvana::Render::Detail
