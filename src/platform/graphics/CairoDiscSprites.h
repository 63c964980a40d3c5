#pragma once

// Fast painting of small shaded discs on Cairo image surfaces: the disc's
// coverage and its shade are rendered once into small sprites and then
// composited at whole-pixel offsets, which pixman does on its fast paths.
// Vector surfaces and large discs are left to the caller.

#include "platform/graphics/GraphicsContext.h"

#include <cairo.h>

#include <string>
#include <unordered_map>

namespace platform {

class CairoDiscSprites {
public:
    CairoDiscSprites() = default;
    CairoDiscSprites(const CairoDiscSprites&) = delete;
    CairoDiscSprites& operator=(const CairoDiscSprites&) = delete;
    ~CairoDiscSprites();

    // Paints the disc and returns true, or returns false without painting
    // when the disc is too large or the target is not an image surface.
    bool draw(cairo_t* cr, const ShadedDisc& disc);

    static constexpr double maximumRadius = 12; // device pixels

private:
    struct Sprite {
        cairo_surface_t* coverage = nullptr; // A8
        cairo_surface_t* shade = nullptr; // ARGB32, premultiplied
    };

    const Sprite& sprite(const std::string& key, double localX, double localY, double radius, double focusX,
        double focusY, const std::vector<GradientStop>& shade, cairo_antialias_t antialias);
    void clear();

    std::unordered_map<std::string, Sprite> m_sprites;
    std::string m_key;
};

} // namespace platform
