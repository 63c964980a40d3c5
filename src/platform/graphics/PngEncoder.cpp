#include "platform/graphics/PngEncoder.h"

#include <cairo.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {

void appendToString(png_structp png, png_bytep data, png_size_t length)
{
    // No exception may cross libpng's C frames: report through libpng.
    bool failed = false;
    try {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        failed = true;
    }
    if (failed)
        png_error(png, "out of memory");
}

void flushNothing(png_structp) { }

bool isOpaque(const unsigned char* data, int width, int height, int stride)
{
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) != 0xFF)
                return false;
        }
    }
    return true;
}

// One row of Cairo's native-endian premultiplied ARGB as straight RGB(A).
void convertRow(const uint32_t* in, int width, bool withAlpha, unsigned char* out)
{
    for (int x = 0; x < width; ++x) {
        const uint32_t pixel = in[x];
        const unsigned alpha = pixel >> 24;
        unsigned red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        if (withAlpha && alpha != 0xFF && alpha != 0) {
            red = (red * 255 + alpha / 2) / alpha;
            green = (green * 255 + alpha / 2) / alpha;
            blue = (blue * 255 + alpha / 2) / alpha;
        }
        *out++ = static_cast<unsigned char>(red);
        *out++ = static_cast<unsigned char>(green);
        *out++ = static_cast<unsigned char>(blue);
        if (withAlpha)
            *out++ = static_cast<unsigned char>(alpha);
    }
}

} // namespace

std::optional<std::string> encodePng(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return std::nullopt;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || width <= 0 || height <= 0)
        return std::nullopt;
    const bool withAlpha = !isOpaque(data, width, height, stride);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    std::string bytes;
    std::vector<unsigned char> row(static_cast<size_t>(width) * (withAlpha ? 4 : 3));
    // libpng reports errors by longjmp; nothing with a destructor is created
    // between here and the end of the writing.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return std::nullopt;
    }
    png_set_write_fn(png, &bytes, appendToString, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
        withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    // Level 3 and the Up filter alone: measured on our previews at scale 2,
    // a third of the instructions of libpng's defaults (level 6, adaptive
    // filters) for files about a third larger.
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        convertRow(reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride), width, withAlpha,
            row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

} // namespace platform
