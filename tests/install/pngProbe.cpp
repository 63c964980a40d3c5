// Prints "WIDTH HEIGHT COLOURS" of a PNG file: its size in pixels and how many
// distinct pixel values it holds, so that a script can tell a picture from a
// blank image. Exit status 1 when the file is not a PNG.

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_set>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_probe FILE.png\n");
        return 2;
    }
    cairo_surface_t* surface = cairo_image_surface_create_from_png(argv[1]);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "png_probe: %s is not a readable PNG\n", argv[1]);
        cairo_surface_destroy(surface);
        return 1;
    }
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::unordered_set<std::uint32_t> colours;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, data + y * stride + x * 4, sizeof pixel);
            colours.insert(pixel);
        }
    }
    std::printf("%d %d %zu\n", width, height, colours.size());
    cairo_surface_destroy(surface);
    return 0;
}
