/*
 * Translates the scene renderer's drawing calls into plain Cairo calls on a context that the
 * caller owns. Shapes go through setPath, which replaces Cairo's current path, and the clip, fill
 * or stroke that follows consumes it. The save and restore calls bracket clips, which can
 * otherwise only shrink.
 */
#include "BenchCairoContext.h"

namespace bench {

using namespace platform;

// Keeps the cairo_t and a reference to the appearance without owning either, so both must outlive
// this object.
BenchCairoContext::BenchCairoContext(cairo_t* cr, double height, const Appearance& appearance, bool useSprites)
    : m_cr(cr)
    , m_appearance(appearance)
    , m_useSprites(useSprites)
{
    // With height 540, y = 0 maps to device row 540, the bottom edge, and y = 540 to row 0.
    cairo_translate(m_cr, 0, height);
    cairo_scale(m_cr, 1, -1);
}

void BenchCairoContext::setPath(const Path& path)
{
    // Drops any path left over, which would otherwise be painted along with this one.
    cairo_new_path(m_cr);
    for (const Path::Element& e : path.elements()) {
        switch (e.verb) {
        case Path::Verb::moveTo:
            cairo_move_to(m_cr, e.point.x, e.point.y);
            break;
        case Path::Verb::lineTo:
            cairo_line_to(m_cr, e.point.x, e.point.y);
            break;
        case Path::Verb::curveTo:
            cairo_curve_to(m_cr, e.control1.x, e.control1.y, e.control2.x, e.control2.y, e.point.x, e.point.y);
            break;
        case Path::Verb::close:
            cairo_close_path(m_cr);
            break;
        }
    }
}

void BenchCairoContext::clip(const Path& path)
{
    setPath(path);
    cairo_clip(m_cr);
}

void BenchCairoContext::fill(const Path& path, Color color)
{
    setPath(path);
    cairo_set_source_rgba(m_cr, color.red, color.green, color.blue, color.alpha);
    cairo_fill(m_cr);
}

void BenchCairoContext::stroke(const Path& path, Color color, const StrokeStyle& style)
{
    setPath(path);
    cairo_set_source_rgba(m_cr, color.red, color.green, color.blue, color.alpha);
    cairo_set_line_width(m_cr, style.lineWidth);
    cairo_stroke(m_cr);
}

void BenchCairoContext::drawLinearGradient(const std::vector<GradientStop>& stops, Point start, Point end)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    for (const GradientStop& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, s.location, s.color.red, s.color.green, s.color.blue, s.color.alpha);
    cairo_set_source(m_cr, pattern);
    // Paints everything inside the current clip, so the caller limits the gradient by clipping
    // first.
    cairo_paint(m_cr);
    // The context holds its own reference to the pattern, so only the one made here is released.
    cairo_pattern_destroy(pattern);
}

void BenchCairoContext::fillRadialGradient(const Path& path, const std::vector<GradientStop>& stops, Point focus,
    Point center, double radius)
{
    // The inner circle has radius 0, so offset 0 is the focus point and offset 1 the circle around
    // center.
    cairo_pattern_t* pattern = cairo_pattern_create_radial(focus.x, focus.y, 0, center.x, center.y, radius);
    // Parts of the path beyond the outer circle take the last stop's colour.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    for (const GradientStop& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, s.location, s.color.red, s.color.green, s.color.blue, s.color.alpha);
    setPath(path);
    cairo_set_source(m_cr, pattern);
    cairo_fill(m_cr);
    cairo_pattern_destroy(pattern);
}

} // namespace bench
