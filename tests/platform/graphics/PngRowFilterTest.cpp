/*
 * Compares the SSSE3 row filters with the portable ones, which serve as the reference, and checks
 * the result of the chosen opaque filter by hand-worked bytes. Rows go in as premultiplied ARGB
 * words and come out as PNG "up" differences: three bytes a pixel for opaque rows, four for
 * translucent ones. A null row above stands for the first row of an image. The comparisons are
 * built for x86-64 only; the hand-worked test runs everywhere.
 */
#include "platform/graphics/PngRowFilter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace platform::png {
namespace {

#if defined(__x86_64__)

// Both filters on whole rows of every width up to a few hundred pixels (and
// some preview widths), with and without a row above: the same bytes, and
// not one byte written past the row.
TEST(PngRowFilter, Ssse3AndPortableMakeTheSameRowsOfEveryWidth)
{
    // Running SSSE3 instructions on a processor without them would kill the whole test program, so
    // the check comes before any call.
    if (!__builtin_cpu_supports("ssse3"))
        GTEST_SKIP() << "this processor has no SSSE3";
    std::mt19937 random(7);
    std::vector<int> widths;
    for (int width = 1; width <= 300; ++width)
        widths.push_back(width);
    for (const int width : { 511, 512, 513, 760, 1519, 1520, 1521, 3040 })
        widths.push_back(width);

    // Both buffers start filled with this value and extend 32 bytes, two SSE registers, past the
    // row. A vector store that runs over the end changes the filler and is caught.
    constexpr unsigned char untouched = 0xA5;
    constexpr std::size_t slack = 32;
    for (const int width : widths) {
        std::vector<std::uint32_t> row(static_cast<std::size_t>(width)), above(row.size());
        for (std::size_t x = 0; x < row.size(); ++x) {
            row[x] = 0xFF000000u | (random() & 0xFFFFFFu);
            above[x] = 0xFF000000u | (random() & 0xFFFFFFu);
        }
        // The cast and as_const give both entries the same type, without which the list's element
        // type could not be deduced.
        for (const std::uint32_t* prior : { static_cast<const std::uint32_t*>(nullptr), std::as_const(above).data() }) {
            const std::size_t bytes = 3 * row.size();
            std::vector<unsigned char> portable(bytes + slack, untouched), fast(bytes + slack, untouched);
            filterOpaqueRowPortable(row.data(), prior, width, portable.data());
            filterOpaqueRowSsse3(row.data(), prior, width, fast.data());
            // The whole buffers are compared, slack included. Since they are equal here, the loop
            // that checks the fast buffer's slack vouches for the portable one too.
            ASSERT_EQ(fast, portable) << "width " << width << (prior ? ", with a row above" : ", first row");
            for (std::size_t i = bytes; i < bytes + slack; ++i)
                ASSERT_EQ(fast[i], untouched) << "width " << width << ": byte " << i << " past the row";
        }
    }
}

// The same for rows with transparency: opaque, clear and translucent pixels
// mixed (the fast path divides only in steps with a translucent pixel).
TEST(PngRowFilter, TranslucentSsse3AndPortableMakeTheSameRowsOfEveryWidth)
{
    if (!__builtin_cpu_supports("ssse3"))
        GTEST_SKIP() << "this processor has no SSSE3";
    std::mt19937 random(11);
    const auto pixel = [&random] {
        const auto next = [&random] { return static_cast<std::uint32_t>(random()); };
        // Half of the pixels are opaque, about a quarter clear, and the rest take a random alpha.
        // Both random values are drawn whichever entry is picked.
        const std::uint32_t alpha = std::array<std::uint32_t, 4> { 0xFF, 0xFF, 0, next() & 0xFF }[next() % 4];
        // Scaling by alpha / 255 keeps each channel at or below alpha, so the pixel is validly
        // premultiplied: alpha 128 gives at most 128, and alpha 0 gives 0.
        const auto channel = [&] { return (next() % 256) * alpha / 255; };
        const std::uint32_t red = channel(), green = channel(), blue = channel();
        return alpha << 24 | red << 16 | green << 8 | blue;
    };
    constexpr unsigned char untouched = 0xA5;
    constexpr std::size_t slack = 32;
    for (int width = 1; width <= 300; ++width) {
        std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
        for (auto& value : row)
            value = pixel();
        const std::size_t bytes = 4 * row.size();
        // Unlike the opaque filter, which takes the row above as ARGB words, this one takes it as
        // bytes, four a pixel. Random bytes will do, as they are only subtracted.
        std::vector<unsigned char> above(bytes);
        for (auto& value : above)
            value = static_cast<unsigned char>(random());
        for (const unsigned char* prior : { static_cast<const unsigned char*>(nullptr), std::as_const(above).data() }) {
            std::vector<unsigned char> portable(bytes + slack, untouched), fast(bytes + slack, untouched);
            std::vector<unsigned char> portableStraight(bytes + slack, untouched), fastStraight(bytes + slack, untouched);
            // Each call fills two buffers, the straight row and the filtered one. They are
            // compared separately, so a failure shows whether the conversion or the differencing
            // went wrong.
            filterTranslucentRowPortable(row.data(), width, prior, portableStraight.data(), portable.data());
            filterTranslucentRowSsse3(row.data(), width, prior, fastStraight.data(), fast.data());
            ASSERT_EQ(fastStraight, portableStraight) << "width " << width;
            ASSERT_EQ(fast, portable) << "width " << width << (prior ? ", with a row above" : ", first row");
        }
    }
}

// The faster filters are the ones in use wherever the processor runs them.
TEST(PngRowFilter, Ssse3IsChosenWhereItRuns)
{
    if (!__builtin_cpu_supports("ssse3"))
        GTEST_SKIP() << "this processor has no SSSE3";
    // Comparing function addresses shows which filter was picked; the outputs could not, since
    // they are meant to be identical.
    EXPECT_EQ(opaqueRowFilter(), &filterOpaqueRowSsse3);
    EXPECT_EQ(translucentRowFilter(), &filterTranslucentRowSsse3);
}

#endif

// What the filter means, on a row and the one above it: RGB byte differences.
TEST(PngRowFilter, ChosenFilterTakesTheUpDifferenceOfTheColourBytes)
{
    const std::uint32_t row[] = { 0xFF102030u, 0xFF000000u, 0xFFFFFFFFu, 0xFF7F8081u, 0xFF010203u, 0xFF0A0B0Cu,
        0xFFFEDCBAu };
    const std::uint32_t above[] = { 0xFF0F1F2Fu, 0xFF010101u, 0xFF000000u, 0xFF7F8081u, 0xFF030201u, 0xFF000000u,
        0xFF123456u };
    std::vector<unsigned char> out(3 * 7);
    opaqueRowFilter()(row, above, 7, out.data());
    // Bytes come in the order red, green, blue, and differences wrap modulo 256. In the first
    // pixel 0x10 - 0x0F is 0x01; in the second 0x00 - 0x01 is 0xFF; in the fifth 0x01 - 0x03 is
    // 0xFE; in the last 0xFE - 0x12 is 0xEC. The alpha byte leaves no trace in the output.
    const std::vector<unsigned char> expected { 0x01, 0x01, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFE,
        0x00, 0x02, 0x0A, 0x0B, 0x0C, 0xEC, 0xA8, 0x64 };
    EXPECT_EQ(out, expected);
}

} // namespace
} // namespace platform::png
