#include "platform/graphics/CairoDiscSprites.h"

#include "platform/graphics/CairoLibrary.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Steps of quantisation, fine enough to be invisible: a quarter pixel of
// position, an eighth of radius, a twentieth of the radius for the focus,
// 1/64 for the shade's colours (a disc a few pixels wide shows no more).
constexpr double positionSteps = 4;
constexpr double radiusSteps = 8;
constexpr double focusSteps = 20;
constexpr double shadeSteps = 64;
constexpr std::size_t maximumSprites = 4096;

void appendInt(std::string& key, long value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

CairoDiscSprites::~CairoDiscSprites() { clear(); }

void CairoDiscSprites::clear()
{
    for (auto& [key, sprite] : m_sprites) {
        cairoLibrary().cairo_surface_destroy(sprite.coverage);
        cairoLibrary().cairo_surface_destroy(sprite.shade);
    }
    m_sprites.clear();
}

bool CairoDiscSprites::draw(cairo_t* cr, const ShadedDisc& disc)
{
    if (cairoLibrary().cairo_surface_get_type(cairoLibrary().cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    cairo_matrix_t m;
    cairoLibrary().cairo_get_matrix(cr, &m);
    // Only scale and translation keep a disc a disc of one radius.
    if (m.xy != 0 || m.yx != 0 || std::abs(m.xx) != std::abs(m.yy))
        return false;
    const double radius = disc.radius * std::abs(m.xx);
    if (!(radius > 0) || radius > maximumRadius)
        return false;

    double cx = disc.center.x, cy = disc.center.y, fx = disc.focus.x, fy = disc.focus.y;
    cairoLibrary().cairo_user_to_device(cr, &cx, &cy);
    cairoLibrary().cairo_user_to_device(cr, &fx, &fy);
    const double left = std::floor(cx - radius) - 1, top = std::floor(cy - radius) - 1;
    if (!std::isfinite(left) || !std::isfinite(top) || std::abs(left) > 1e6 || std::abs(top) > 1e6)
        return false;

    const long qr = std::lround(radius * radiusSteps);
    const long qx = std::lround((cx - left) * positionSteps);
    const long qy = std::lround((cy - top) * positionSteps);
    const long qfx = std::lround((fx - cx) / radius * focusSteps);
    const long qfy = std::lround((fy - cy) / radius * focusSteps);
    // A disc's edge is antialiased as the target's other edges are: on a
    // thumbnail's coarse grid, which also costs a third less to fill (the
    // profile's 256 px thumbnail: 66 M instructions before, 61 M after).
    const cairo_antialias_t antialias = cairoLibrary().cairo_get_antialias(cr);
    m_key.clear();
    for (const long v : { qr, qx, qy, qfx, qfy, long(antialias) })
        appendInt(m_key, v);
    for (const GradientStop& s : disc.shade) {
        appendInt(m_key, std::lround(s.location * 256));
        for (const double c : { s.color.red, s.color.green, s.color.blue, s.color.alpha })
            appendInt(m_key, std::lround(c * shadeSteps));
    }

    const double r = double(qr) / radiusSteps;
    const Sprite& s = sprite(m_key, double(qx) / positionSteps, double(qy) / positionSteps, r,
        double(qfx) / focusSteps * r, double(qfy) / focusSteps * r, disc.shade, antialias);

    cairoLibrary().cairo_identity_matrix(cr);
    cairoLibrary().cairo_set_source_rgba(cr, disc.color.red, disc.color.green, disc.color.blue, disc.color.alpha);
    cairoLibrary().cairo_mask_surface(cr, s.coverage, left, top);
    cairoLibrary().cairo_set_source_surface(cr, s.shade, left, top);
    cairoLibrary().cairo_paint(cr);
    cairoLibrary().cairo_set_matrix(cr, &m);
    return true;
}

const CairoDiscSprites::Sprite& CairoDiscSprites::sprite(const std::string& key, double localX, double localY,
    double radius, double focusX, double focusY, const std::vector<GradientStop>& shade, cairo_antialias_t antialias)
{
    if (auto found = m_sprites.find(key); found != m_sprites.end())
        return found->second;
    if (m_sprites.size() >= maximumSprites)
        clear();
    const int size = int(std::ceil(std::max(localX, localY) + radius)) + 2;
    Sprite sprite;
    sprite.coverage = cairoLibrary().cairo_image_surface_create(CAIRO_FORMAT_A8, size, size);
    cairo_t* c = cairoLibrary().cairo_create(sprite.coverage);
    cairoLibrary().cairo_set_antialias(c, antialias);
    cairoLibrary().cairo_arc(c, localX, localY, radius, 0, 2 * std::numbers::pi);
    cairoLibrary().cairo_fill(c);
    cairoLibrary().cairo_destroy(c);

    sprite.shade = cairoLibrary().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    c = cairoLibrary().cairo_create(sprite.shade);
    cairo_pattern_t* pattern
        = cairoLibrary().cairo_pattern_create_radial(localX + focusX, localY + focusY, 0, localX, localY, radius);
    cairoLibrary().cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    for (const GradientStop& stop : shade) {
        cairoLibrary().cairo_pattern_add_color_stop_rgba(
            pattern, stop.location, stop.color.red, stop.color.green, stop.color.blue, stop.color.alpha);
    }
    cairoLibrary().cairo_set_source(c, pattern);
    cairoLibrary().cairo_mask_surface(c, sprite.coverage, 0, 0);
    cairoLibrary().cairo_pattern_destroy(pattern);
    cairoLibrary().cairo_destroy(c);
    return m_sprites.emplace(key, sprite).first->second;
}

} // namespace platform
