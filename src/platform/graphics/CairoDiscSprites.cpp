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
// The shade is smooth: a quarter pixel off moves no edge, and half-pixel
// steps of position and quarter-pixel steps of radius let a scatter plot's
// discs share far fewer shades (the profile's 256 px thumbnail: 365 shades
// before, 178 at half-pixel steps; 61 M instructions, 55 M, then 52 M).
constexpr double shadePositionSteps = 2;
constexpr double shadeRadiusSteps = 4;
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
    for (auto* sprites : { &m_coverages, &m_shades }) {
        for (auto& [key, surface] : *sprites)
            cairoLibrary().cairo_surface_destroy(surface);
        sprites->clear();
    }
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

    // Emptied before either is looked up, so that neither lookup can free
    // what the other returned.
    if (m_coverages.size() >= maximumSprites || m_shades.size() >= maximumSprites)
        clear();
    const long qr = std::lround(radius * radiusSteps);
    cairo_surface_t* coverage = this->coverage(cr, qr, std::lround((cx - left) * positionSteps),
        std::lround((cy - top) * positionSteps));
    cairo_surface_t* shade = this->shade(std::lround(radius * shadeRadiusSteps),
        std::lround((cx - left) * shadePositionSteps), std::lround((cy - top) * shadePositionSteps),
        std::lround((fx - cx) / radius * focusSteps), std::lround((fy - cy) / radius * focusSteps), disc.shade);

    cairoLibrary().cairo_identity_matrix(cr);
    cairoLibrary().cairo_set_source_rgba(cr, disc.color.red, disc.color.green, disc.color.blue, disc.color.alpha);
    cairoLibrary().cairo_mask_surface(cr, coverage, left, top);
    cairoLibrary().cairo_set_source_surface(cr, shade, left, top);
    cairoLibrary().cairo_mask_surface(cr, coverage, left, top);
    cairoLibrary().cairo_set_matrix(cr, &m);
    return true;
}

cairo_surface_t* CairoDiscSprites::coverage(cairo_t* cr, long qr, long qx, long qy)
{
    // A disc's edge is antialiased as the target's other edges are: on a
    // thumbnail's coarse grid, which also costs a third less to fill (the
    // profile's 256 px thumbnail: 66 M instructions before, 61 M after).
    const cairo_antialias_t antialias = cairoLibrary().cairo_get_antialias(cr);
    m_key.clear();
    for (const long v : { qr, qx, qy, long(antialias) })
        appendInt(m_key, v);
    if (auto found = m_coverages.find(m_key); found != m_coverages.end())
        return found->second;
    const double radius = double(qr) / radiusSteps, x = double(qx) / positionSteps, y = double(qy) / positionSteps;
    const int size = int(std::ceil(std::max(x, y) + radius)) + 2;
    cairo_surface_t* coverage = cairoLibrary().cairo_image_surface_create(CAIRO_FORMAT_A8, size, size);
    cairo_t* c = cairoLibrary().cairo_create(coverage);
    cairoLibrary().cairo_set_antialias(c, antialias);
    cairoLibrary().cairo_arc(c, x, y, radius, 0, 2 * std::numbers::pi);
    cairoLibrary().cairo_fill(c);
    cairoLibrary().cairo_destroy(c);
    return m_coverages.emplace(m_key, coverage).first->second;
}

cairo_surface_t* CairoDiscSprites::shade(
    long qr, long qx, long qy, long qfx, long qfy, const std::vector<GradientStop>& stops)
{
    m_key.clear();
    for (const long v : { qr, qx, qy, qfx, qfy })
        appendInt(m_key, v);
    for (const GradientStop& s : stops) {
        appendInt(m_key, std::lround(s.location * 256));
        for (const double c : { s.color.red, s.color.green, s.color.blue, s.color.alpha })
            appendInt(m_key, std::lround(c * shadeSteps));
    }
    if (auto found = m_shades.find(m_key); found != m_shades.end())
        return found->second;
    const double radius = double(qr) / shadeRadiusSteps;
    const double x = double(qx) / shadePositionSteps, y = double(qy) / shadePositionSteps;
    const double focusX = x + double(qfx) / focusSteps * radius, focusY = y + double(qfy) / focusSteps * radius;
    // As large as the largest coverage of this radius (give or take its
    // coarser step), wherever in its pixel the disc lies; the coverage cuts
    // the disc out of it.
    const int size = int(std::ceil(2 * radius + 3)) + 2;
    cairo_surface_t* shade = cairoLibrary().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* c = cairoLibrary().cairo_create(shade);
    cairo_pattern_t* pattern = cairoLibrary().cairo_pattern_create_radial(focusX, focusY, 0, x, y, radius);
    cairoLibrary().cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    for (const GradientStop& stop : stops) {
        cairoLibrary().cairo_pattern_add_color_stop_rgba(
            pattern, stop.location, stop.color.red, stop.color.green, stop.color.blue, stop.color.alpha);
    }
    cairoLibrary().cairo_set_source(c, pattern);
    cairoLibrary().cairo_paint(c);
    cairoLibrary().cairo_pattern_destroy(pattern);
    cairoLibrary().cairo_destroy(c);
    return m_shades.emplace(m_key, shade).first->second;
}

} // namespace platform
