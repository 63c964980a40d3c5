#include "platform/graphics/CairoGraphicsContext.h"

#include "platform/graphics/CairoDiscSprites.h"
#include "platform/graphics/CairoLibrary.h"
#include "platform/graphics/PathThinning.h"

#include "platform/graphics/PangoText.h"
#include "platform/graphics/TextMeasure.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {

namespace {

// Cairo is given only finite channels within 0...1, whatever a caller computed.
double channel(double value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

void setSource(cairo_t* cairo, Color color)
{
    cairoLibrary().cairo_set_source_rgba(
        cairo, channel(color.red), channel(color.green), channel(color.blue), channel(color.alpha));
}

bool isFinite(Point point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// How far from a stroked line a point may lie and be left out on a raster
// device, in device pixels: half as far as Cairo's own flattening lets a
// curve stray (its default tolerance). At 0.1 the antialiased pixels of a
// cased curve's flat crest in a 2x preview fell just short of 3:1. On the
// 256 px thumbnail of a .quad this takes cairo_stroke from 6.3 M
// instructions to 2.9 M.
constexpr double strokeThinningTolerance = 0.05;

struct PatternDeleter {
    void operator()(cairo_pattern_t* pattern) const { cairoLibrary().cairo_pattern_destroy(pattern); }
};
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

void addStop(cairo_pattern_t* pattern, double offset, Color color)
{
    cairoLibrary().cairo_pattern_add_color_stop_rgba(
        pattern, offset, channel(color.red), channel(color.green), channel(color.blue), channel(color.alpha));
}

// Cairo wants offsets that never decrease; stops out of order are kept in
// their order and moved up to the previous one. Between an end point and the
// nearest stop the stop's colour holds, as Cairo leaves that span empty
// without a stop at the end itself.
void addStops(cairo_pattern_t* pattern, const std::vector<GradientStop>& stops)
{
    double previous = 0;
    addStop(pattern, 0, stops.front().color);
    for (const GradientStop& stop : stops) {
        const double offset = std::max(previous, channel(stop.location));
        addStop(pattern, offset, stop.color);
        previous = offset;
    }
    addStop(pattern, 1, stops.back().color);
}

} // namespace

CairoGraphicsContext::CairoGraphicsContext(cairo_t* cairo, const Appearance& appearance)
    : m_cairo(cairo)
    , m_appearance(&appearance)
{
}

void CairoGraphicsContext::save() { cairoLibrary().cairo_save(m_cairo); }

void CairoGraphicsContext::restore() { cairoLibrary().cairo_restore(m_cairo); }

void CairoGraphicsContext::setPath(const Path& path)
{
    cairoLibrary().cairo_new_path(m_cairo);
    bool broken = false;
    for (const Path::Element& element : path.elements())
        addElement(element, broken);
}

void CairoGraphicsContext::setThinnedPath(const Path& path)
{
    const auto grid = pixelGrid();
    if (!grid) {
        setPath(path);
        return;
    }
    cairoLibrary().cairo_new_path(m_cairo);
    bool broken = false;
    thinPath(path, *grid, strokeThinningTolerance, [&](const Path::Element& element) { addElement(element, broken); });
}

// A point that is not finite leaves a gap: the path continues from the next
// finite point, so one NaN cannot spoil a whole drawing.
void CairoGraphicsContext::addElement(const Path::Element& element, bool& broken)
{
    switch (element.verb) {
    case Path::Verb::moveTo:
    case Path::Verb::lineTo:
        if (!isFinite(element.point)) {
            broken = true;
            return;
        }
        if (element.verb == Path::Verb::moveTo || broken || !cairoLibrary().cairo_has_current_point(m_cairo))
            cairoLibrary().cairo_move_to(m_cairo, element.point.x, element.point.y);
        else
            cairoLibrary().cairo_line_to(m_cairo, element.point.x, element.point.y);
        broken = false;
        break;
    case Path::Verb::curveTo:
        if (!isFinite(element.point) || !isFinite(element.control1) || !isFinite(element.control2)) {
            broken = true;
            return;
        }
        if (broken || !cairoLibrary().cairo_has_current_point(m_cairo)) {
            cairoLibrary().cairo_move_to(m_cairo, element.point.x, element.point.y);
        } else {
            cairoLibrary().cairo_curve_to(m_cairo, element.control1.x, element.control1.y, element.control2.x,
                element.control2.y, element.point.x, element.point.y);
        }
        broken = false;
        break;
    case Path::Verb::close:
        if (!broken)
            cairoLibrary().cairo_close_path(m_cairo);
        break;
    }
}

void CairoGraphicsContext::clip(const Path& path)
{
    setPath(path);
    cairoLibrary().cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_WINDING);
    cairoLibrary().cairo_clip(m_cairo);
}

void CairoGraphicsContext::fill(const Path& path, Color color)
{
    setPath(path);
    setSource(m_cairo, color);
    cairoLibrary().cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_WINDING);
    cairoLibrary().cairo_fill(m_cairo);
}

void CairoGraphicsContext::stroke(const Path& path, Color color, const StrokeStyle& style)
{
    setThinnedPath(path);
    setSource(m_cairo, color);
    cairoLibrary().cairo_set_line_width(m_cairo, std::isfinite(style.lineWidth) ? std::max(style.lineWidth, 0.0) : 1.0);
    switch (style.join) {
    case LineJoin::miter: cairoLibrary().cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_MITER); break;
    case LineJoin::round: cairoLibrary().cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_ROUND); break;
    case LineJoin::bevel: cairoLibrary().cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_BEVEL); break;
    }
    switch (style.cap) {
    case LineCap::butt: cairoLibrary().cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_BUTT); break;
    case LineCap::round: cairoLibrary().cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_ROUND); break;
    case LineCap::square: cairoLibrary().cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_SQUARE); break;
    }
    // Cairo refuses (and stays in error) a negative, non-finite or all-zero
    // dash list, so such a list draws solid.
    const bool dashesUsable = std::all_of(style.dashes.begin(), style.dashes.end(),
                                  [](double d) { return std::isfinite(d) && d >= 0; })
        && std::any_of(style.dashes.begin(), style.dashes.end(), [](double d) { return d > 0; });
    if (dashesUsable)
        cairoLibrary().cairo_set_dash(m_cairo, style.dashes.data(), static_cast<int>(style.dashes.size()), 0);
    cairoLibrary().cairo_stroke(m_cairo);
    if (dashesUsable)
        cairoLibrary().cairo_set_dash(m_cairo, nullptr, 0, 0);
}

void CairoGraphicsContext::drawLinearGradient(const std::vector<GradientStop>& stops, Point start, Point end)
{
    if (stops.empty() || !isFinite(start) || !isFinite(end))
        return;
    // Cairo interpolates the stops' sRGB-encoded values as they are, which is
    // the sRGB interpolation asked for.
    PatternPtr pattern(cairoLibrary().cairo_pattern_create_linear(start.x, start.y, end.x, end.y));
    addStops(pattern.get(), stops);
    cairoLibrary().cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_NONE);
    cairoLibrary().cairo_set_source(m_cairo, pattern.get());
    cairoLibrary().cairo_paint(m_cairo);
}

void CairoGraphicsContext::fillRadialGradient(
    const Path& path, const std::vector<GradientStop>& stops, Point focus, Point center, double radius)
{
    if (stops.empty() || !isFinite(focus) || !isFinite(center) || !std::isfinite(radius) || radius < 0)
        return;
    PatternPtr pattern(cairoLibrary().cairo_pattern_create_radial(focus.x, focus.y, 0, center.x, center.y, radius));
    addStops(pattern.get(), stops);
    cairoLibrary().cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    setPath(path);
    cairoLibrary().cairo_set_source(m_cairo, pattern.get());
    cairoLibrary().cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_WINDING);
    cairoLibrary().cairo_fill(m_cairo);
}

Size CairoGraphicsContext::measureText(std::string_view text, const Font& font)
{
    return platform::measureText(text, font);
}

void CairoGraphicsContext::drawText(std::string_view text, Point origin, const Font& font, Color color)
{
    if (!isFinite(origin))
        return;
    auto layout = pango::makeLayout(text, font);
    const Size size = pango::layoutSize(layout.get());

    cairoLibrary().cairo_save(m_cairo);
    cairo_matrix_t matrix;
    cairoLibrary().cairo_get_matrix(m_cairo, &matrix);
    const bool yUp = matrix.xx * matrix.yy - matrix.xy * matrix.yx < 0;
    cairoLibrary().cairo_translate(m_cairo, origin.x, origin.y);
    if (yUp) {
        // Pango lays out downward from the box's top-left corner: turn the
        // space back so that the glyphs are not mirrored.
        cairoLibrary().cairo_scale(m_cairo, 1, -1);
        cairoLibrary().cairo_translate(m_cairo, 0, -size.height);
    }
    cairoLibrary().cairo_move_to(m_cairo, 0, 0);
    setSource(m_cairo, color);
    pango::library().pango_cairo_show_layout(m_cairo, layout.get());
    cairoLibrary().cairo_restore(m_cairo);
}

void CairoGraphicsContext::translate(double dx, double dy) { cairoLibrary().cairo_translate(m_cairo, dx, dy); }

void CairoGraphicsContext::scale(double sx, double sy) { cairoLibrary().cairo_scale(m_cairo, sx, sy); }

void CairoGraphicsContext::clipRect(Rect rect)
{
    cairoLibrary().cairo_new_path(m_cairo);
    cairoLibrary().cairo_rectangle(m_cairo, rect.minX(), rect.minY(), rect.width(), rect.height());
    cairoLibrary().cairo_clip(m_cairo);
}

void CairoGraphicsContext::paint(Color color)
{
    setSource(m_cairo, color);
    cairoLibrary().cairo_paint(m_cairo);
}

} // namespace platform

namespace platform {

void CairoGraphicsContext::fillShadedDisc(const ShadedDisc& disc)
{
    // The sprites outlive a context: a view draws through a new one each time.
    thread_local CairoDiscSprites sprites;
    if (!sprites.draw(m_cairo, disc))
        GraphicsContext::fillShadedDisc(disc);
}

std::optional<PixelGrid> CairoGraphicsContext::pixelGrid() const
{
    if (cairoLibrary().cairo_surface_get_type(cairoLibrary().cairo_get_target(m_cairo)) != CAIRO_SURFACE_TYPE_IMAGE)
        return std::nullopt;
    cairo_matrix_t m;
    cairoLibrary().cairo_get_matrix(m_cairo, &m);
    if (m.xy != 0 || m.yx != 0)
        return std::nullopt;
    return PixelGrid { m.xx, m.yy, m.x0, m.y0 };
}

} // namespace platform
