#include "platform/graphics/PngRowFilter.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::png {

namespace {

void unpremultiply(std::uint32_t pixel, unsigned char* out)
{
    const unsigned alpha = pixel >> 24;
    unsigned red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    if (alpha != 0xFF && alpha != 0) {
        red = (red * 255 + alpha / 2) / alpha;
        green = (green * 255 + alpha / 2) / alpha;
        blue = (blue * 255 + alpha / 2) / alpha;
    }
    out[0] = static_cast<unsigned char>(red);
    out[1] = static_cast<unsigned char>(green);
    out[2] = static_cast<unsigned char>(blue);
    out[3] = static_cast<unsigned char>(alpha);
}

} // namespace

void filterOpaqueRowPortable(const std::uint32_t* row, const std::uint32_t* above, int width, unsigned char* out)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = row[x], prior = above ? above[x] : 0;
        *out++ = static_cast<unsigned char>((pixel >> 16) - (prior >> 16));
        *out++ = static_cast<unsigned char>((pixel >> 8) - (prior >> 8));
        *out++ = static_cast<unsigned char>(pixel - prior);
    }
}

#if defined(__x86_64__)
// Subtract four pixels at once, then gather red, green and blue of each with
// one shuffle. Measured on the rows of a 1520 × 1080 opaque picture (a 2x
// preview; bench/platform/PngRowFilterBench.cpp, median CPU time of five):
// 0.32 ms against 1.76 ms for the portable loop, whose byte stores GCC does
// not vectorise. The tests check that both make the same bytes on rows of
// every width and that this one is chosen where it runs.
[[gnu::target("ssse3")]] void filterOpaqueRowSsse3(
    const std::uint32_t* row, const std::uint32_t* above, int width, unsigned char* out)
{
    const __m128i pick = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    // Each step stores 16 bytes of which 12 are the pixels': stop while the
    // other 4 still land where a later step or the tail writes.
    for (; x + 6 <= width; x += 4) {
        __m128i difference = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        if (above)
            difference = _mm_sub_epi8(difference, _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x), _mm_shuffle_epi8(difference, pick));
    }
    filterOpaqueRowPortable(row + x, above ? above + x : nullptr, width - x, out + 3 * x);
}
#endif

void filterTranslucentRowPortable(
    const std::uint32_t* row, int width, const unsigned char* previous, unsigned char* straight, unsigned char* out)
{
    for (int x = 0; x < width; ++x)
        unpremultiply(row[x], straight + 4 * x);
    for (int i = 0; i < 4 * width; ++i)
        out[i] = static_cast<unsigned char>(straight[i] - (previous ? previous[i] : 0));
}

#if defined(__x86_64__)
// Pixels wholly opaque or wholly clear are the same premultiplied or not:
// one shuffle orders their bytes, and only a step with a pixel in between
// (the antialiased edge of the thumbnail's card) divides. On a 256 px
// thumbnail with transparent corners: 0.35 M instructions against 2.5 M for
// the portable loops, which GCC at -O2 does not vectorise (callgrind; 10 %
// of the whole command). The tests check both make the same bytes.
[[gnu::target("ssse3")]] void filterTranslucentRowSsse3(
    const std::uint32_t* row, int width, const unsigned char* previous, unsigned char* straight, unsigned char* out)
{
    const __m128i pick = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        __m128i rgba = _mm_shuffle_epi8(pixels, pick);
        const __m128i alpha = _mm_and_si128(pixels, alphaMask);
        const __m128i whole = _mm_or_si128(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()), _mm_cmpeq_epi32(alpha, alphaMask));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(straight + 4 * x), rgba);
        if (_mm_movemask_epi8(whole) != 0xFFFF) {
            for (int k = 0; k < 4; ++k)
                unpremultiply(row[x + k], straight + 4 * (x + k));
            rgba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(straight + 4 * x));
        }
        if (previous)
            rgba = _mm_sub_epi8(rgba, _mm_loadu_si128(reinterpret_cast<const __m128i*>(previous + 4 * x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), rgba);
    }
    filterTranslucentRowPortable(row + x, width - x, previous ? previous + 4 * x : nullptr, straight + 4 * x, out + 4 * x);
}
#endif

FilterTranslucentRow translucentRowFilter()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("ssse3"))
        return filterTranslucentRowSsse3;
#endif
    return filterTranslucentRowPortable;
}

FilterOpaqueRow opaqueRowFilter()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("ssse3"))
        return filterOpaqueRowSsse3;
#endif
    return filterOpaqueRowPortable;
}

} // namespace platform::png
