#pragma once

#include <cstdint>

namespace platform::png {

// One row of an opaque image (Cairo's native-endian ARGB) as RGB with the Up
// filter: the difference to the row above, byte by byte, which for opaque
// pixels is the difference of their colour bytes as they stand. No row
// above (null): the row itself.
using FilterOpaqueRow = void (*)(const std::uint32_t* row, const std::uint32_t* above, int width, unsigned char* out);

void filterOpaqueRowPortable(const std::uint32_t* row, const std::uint32_t* above, int width, unsigned char* out);

#if defined(__x86_64__)
// The same, four pixels at a time; only on a processor with SSSE3.
void filterOpaqueRowSsse3(const std::uint32_t* row, const std::uint32_t* above, int width, unsigned char* out);
#endif

// The fastest of the two this processor runs.
FilterOpaqueRow opaqueRowFilter();

// One row of an image with transparency (Cairo's native-endian premultiplied
// ARGB) as straight RGBA into `straight` (4 bytes a pixel), and its Up filter
// into `out`: the byte differences to `previous`, the row above as straight
// RGBA (null: none).
using FilterTranslucentRow = void (*)(
    const std::uint32_t* row, int width, const unsigned char* previous, unsigned char* straight, unsigned char* out);

void filterTranslucentRowPortable(
    const std::uint32_t* row, int width, const unsigned char* previous, unsigned char* straight, unsigned char* out);

#if defined(__x86_64__)
// The same, four pixels at a time; only on a processor with SSSE3.
void filterTranslucentRowSsse3(
    const std::uint32_t* row, int width, const unsigned char* previous, unsigned char* straight, unsigned char* out);
#endif

FilterTranslucentRow translucentRowFilter();

} // namespace platform::png
