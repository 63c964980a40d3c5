/*
 * Joins a Cairo ARGB32 image, the cairo_t that draws on it and a CairoGraphicsContext, so that a
 * test can draw through context() and then read colours with pixel(). The image holds
 * premultiplied channels, and reading divides the alpha out again. The static functions work on a
 * surface from elsewhere, such as one decoded from PNG bytes.
 */
#pragma once

// A small in-memory Cairo image to draw into and read pixels back from.

#include "platform/graphics/CairoGraphicsContext.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace platform::testing {

struct Rgba {
    int red = 0, green = 0, blue = 0, alpha = 0;
};

class ImageSurface {
public:
    ImageSurface(int width, int height, const Appearance& appearance = Appearance::light())
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))
        , m_cairo(cairo_create(m_surface))
        , m_context(m_cairo, appearance)
    {
    }
    // A PNG file's bytes as an image surface; the caller destroys it.
    static cairo_surface_t* decodePng(const std::string& bytes)
    {
        struct Reader {
            const std::string* bytes;
            size_t offset = 0;
        } reader { &bytes };
        return cairo_image_surface_create_from_png_stream(
            [](void* closure, unsigned char* data, unsigned int length) {
                auto* state = static_cast<Reader*>(closure);
                // Compared with what remains, so a PNG that ends early gives a read error instead
                // of a copy past the end.
                if (state->bytes->size() - state->offset < length)
                    return CAIRO_STATUS_READ_ERROR;
                std::memcpy(data, state->bytes->data() + state->offset, length);
                state->offset += length;
                return CAIRO_STATUS_SUCCESS;
            },
            &reader);
    }

    ~ImageSurface()
    {
        cairo_destroy(m_cairo);
        cairo_surface_destroy(m_surface);
    }
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    CairoGraphicsContext& context() { return m_context; }

    // Straight (not premultiplied) 8-bit channels of the pixel at column x,
    // row y (row 0 at the top).
    Rgba pixel(int x, int y) { return pixelOf(m_surface, x, y); }

    static Rgba pixelOf(cairo_surface_t* surface, int x, int y)
    {
        // Cairo requires a flush before the pixels are read directly, or pending drawing may be
        // missing from them.
        cairo_surface_flush(surface);
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        // ARGB32 is a native-endian 32-bit word, so shifting the whole value finds the channels on
        // either byte order.
        uint32_t value;
        std::memcpy(&value, row + 4 * x, 4);
        const int alpha = static_cast<int>(value >> 24);
        auto straight = [&](int shift) {
            // Adding half the alpha rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. Alpha 0 would divide by zero, so it gives 0.
            const int premultiplied = static_cast<int>((value >> shift) & 0xFF);
            return alpha == 0 ? 0 : (premultiplied * 255 + alpha / 2) / alpha;
        };
        return { straight(16), straight(8), straight(0), alpha };
    }

private:
    // Members are initialised in this order: the cairo_t needs the surface, and the context needs
    // the cairo_t.
    cairo_surface_t* m_surface;
    cairo_t* m_cairo;
    CairoGraphicsContext m_context;
};

} // namespace platform::testing
