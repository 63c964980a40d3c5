/*
 * Encodes Cairo images with encodePng(), decodes the result and compares every pixel, stopping
 * early only once several differ. Each picture in the table is a size and a function that yields
 * premultiplied pixels, with a flag telling whether the file should be written without an alpha
 * channel. A last test checks that another surface format is refused.
 */
#include "platform/graphics/PngEncoder.h"

#include "support/ImageSurface.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>

namespace platform {
namespace {

// Premultiplied ARGB, as Cairo keeps it.
std::uint32_t premultiplied(unsigned alpha, unsigned red, unsigned green, unsigned blue)
{
    // Adding 127 before dividing rounds to the nearest value. Alpha 128 with red 10 gives (1280 +
    // 127) / 255 = 5. A channel of 255 gives exactly alpha, so no result exceeds alpha, as
    // premultiplied pixels require.
    const auto scale = [alpha](unsigned channel) { return (channel * alpha + 127) / 255; };
    return alpha << 24 | scale(red) << 16 | scale(green) << 8 | scale(blue);
}

struct Picture {
    const char* name;
    int width, height;
    // The pixel at (x, y); `random` is seeded afresh for every picture.
    std::uint32_t (*pixel)(int x, int y, std::mt19937& random);
    bool opaque;
};

std::uint32_t opaqueNoise(int, int, std::mt19937& random)
{
    return 0xFF000000u | static_cast<std::uint32_t>(random() & 0xFFFFFFu);
}

void PrintTo(const Picture& picture, std::ostream* out) { *out << picture.name; }

const Picture pictures[] = {
    { "one opaque pixel", 1, 1, [](int, int, std::mt19937&) { return 0xFF336699u; }, true },
    { "one clear pixel", 1, 1, [](int, int, std::mt19937&) { return 0u; }, false },
    // Noise does not compress: several chunks of image data.
    { "opaque noise with repeated bands", 1200, 900,
        [](int, int y, std::mt19937& random) {
            // Seven white rows, then fourteen of noise, over and over.
            return (y / 7) % 3 == 0 ? 0xFFFFFFFFu : (0xFF000000u | static_cast<std::uint32_t>(random() & 0xFFFFFFu));
        },
        true },
    // Rows are filtered four pixels at a time and the rest one by one: widths
    // on either side of where the two meet.
    { "opaque noise, 5 wide", 5, 3, opaqueNoise,
        true },
    { "opaque noise, 7 wide", 7, 3, opaqueNoise,
        true },
    { "opaque noise, 10 wide", 10, 3, opaqueNoise,
        true },
    { "translucent ramps", 257, 64,
        [](int x, int y, std::mt19937&) {
            // Alpha follows x, so columns 0 and 256 are fully clear and column 255 is opaque. With
            // 64 rows, red falls from 255 to 3 and never goes below zero, which would wrap as an
            // unsigned value.
            return premultiplied(static_cast<unsigned>(x % 256), static_cast<unsigned>(255 - y * 4),
                static_cast<unsigned>(x % 256), static_cast<unsigned>(y * 3));
        },
        false },
    { "opaque but for the last pixel", 300, 200,
        [](int x, int y, std::mt19937&) { return x == 299 && y == 199 ? premultiplied(128, 10, 20, 30) : 0xFF808080u; },
        false },
};

class PngEncoderRoundTrip : public ::testing::TestWithParam<Picture> { };

TEST_P(PngEncoderRoundTrip, decodesToTheSamePixels)
{
    const Picture& picture = GetParam();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    std::mt19937 random(15);
    // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards;
    // without them it may work from stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = picture.pixel(x, y, random);
            // ARGB32 pixels are 32-bit words in the machine's own byte order, so the whole word is
            // copied. Rows are `stride` bytes apart, which may be more than four times the width,
            // and the cast makes the offset a pointer-sized product.
            std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, &pixel, 4);
        }
    }
    cairo_surface_mark_dirty(surface);

    const auto png = encodePng(surface);
    ASSERT_TRUE(png);
    // Colour type in the header: 2 is RGB, 6 is RGBA.
    ASSERT_GT(png->size(), 26U);
    // Byte 25 follows the 8-byte signature, the 8 bytes of chunk length and type, 4 each of width
    // and height, and 1 of bit depth. The picture with a single translucent pixel at the very end
    // must get type 6, so the choice cannot rest on the first rows alone.
    EXPECT_EQ(static_cast<int>((*png)[25]), picture.opaque ? 2 : 6);

    cairo_surface_t* decoded = testing::ImageSurface::decodePng(*png);
    ASSERT_EQ(cairo_surface_status(decoded), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(decoded), picture.width);
    ASSERT_EQ(cairo_image_surface_get_height(decoded), picture.height);
    const unsigned char* back = cairo_image_surface_get_data(decoded);
    const int backStride = cairo_image_surface_get_stride(decoded);
    // The limit of five keeps a broken encoder from reporting every pixel of a large picture.
    int mismatches = 0;
    for (int y = 0; y < picture.height && mismatches < 5; ++y) {
        for (int x = 0; x < picture.width && mismatches < 5; ++x) {
            std::uint32_t expected, actual;
            std::memcpy(&expected, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
            std::memcpy(&actual, back + static_cast<std::ptrdiff_t>(y) * backStride + x * 4, 4);
            // Cairo reads an opaque file as RGB24, whose top byte means nothing.
            if (picture.opaque)
                actual |= 0xFF000000u;
            if (expected != actual) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << expected << " became " << actual;
                ++mismatches;
            }
        }
    }
    cairo_surface_destroy(decoded);
    cairo_surface_destroy(surface);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngEncoderRoundTrip, ::testing::ValuesIn(pictures),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "opaque
        // noise, 5 wide" becomes "opaque_noise__5_wide". The cast matters because isalnum() is
        // undefined for negative values.
        std::string name = info.param.name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(PngEncoder, refusesAnImageThatIsNotArgb)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    EXPECT_FALSE(encodePng(surface));
    cairo_surface_destroy(surface);
}

} // namespace
} // namespace platform
