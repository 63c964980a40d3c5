#include "platform/graphics/PngRowFilter.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::png {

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

FilterOpaqueRow opaqueRowFilter()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("ssse3"))
        return filterOpaqueRowSsse3;
#endif
    return filterOpaqueRowPortable;
}

} // namespace platform::png
