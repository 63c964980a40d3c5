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
    // The disc's coverage (A8) and its shade (ARGB32, premultiplied, a
    // square the coverage cuts the disc out of), in device pixels: radius
    // and position within the sprite in steps of their quantisation.
    cairo_surface_t* coverage(cairo_t* cr, long qr, long qx, long qy);
    cairo_surface_t* shade(long qr, long qx, long qy, long qfx, long qfy, const std::vector<GradientStop>& stops);
    void clear();

    std::unordered_map<std::string, cairo_surface_t*> m_coverages;
    std::unordered_map<std::string, cairo_surface_t*> m_shades;
    std::string m_key;
};

} // namespace platform
