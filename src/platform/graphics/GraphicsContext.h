#pragma once

#include "platform/graphics/Appearance.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/PixelGrid.h"

#include <optional>

#include <string_view>
#include <vector>

namespace platform {

enum class FontWeight { regular, medium, semibold, bold };

// The stand-in for the system font, at a size in points.
struct Font {
    double size = 13;
    FontWeight weight = FontWeight::regular;
    // Digits of equal width, so that numbers line up.
    bool tabularDigits = false;

    bool operator==(const Font&) const = default;
};

enum class LineJoin { miter, round, bevel };
enum class LineCap { butt, round, square };

struct StrokeStyle {
    double lineWidth = 1;
    LineJoin join = LineJoin::miter;
    LineCap cap = LineCap::butt;
    // Alternating on and off lengths in points, starting with on; empty for
    // a solid line.
    std::vector<double> dashes {};

    bool operator==(const StrokeStyle&) const = default;
};

struct GradientStop {
    double location = 0; // 0 at the start point, 1 at the end point
    Color color;

    bool operator==(const GradientStop&) const = default;
};

// A small shaded ball as a 3D scene paints it: a disc of `color`, then
// `shade` laid over it, a radial gradient from the circle (`focus`, 0) to
// the disc's rim. The shade does not depend on the colour, so that a raster
// context can cache it for the many balls of a scatter plot.
struct ShadedDisc {
    Point center;
    double radius = 0;
    Color color;
    Point focus;
    std::vector<GradientStop> shade;
};

// Where drawing goes: a Cairo surface, or a recording in tests. Coordinates
// are those of the view being drawn; for a view that is not flipped the
// origin is its bottom-left corner and y grows upward, and text still comes
// out upright. Text is plain text, never markup.
class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;

    // The appearance that semantic colours resolve in.
    virtual const Appearance& appearance() const = 0;
    Color resolve(SemanticColor role) const { return appearance().color(role); }

    // How the current space meets the device's pixels; none where there are
    // no pixels (vector output, recordings).
    virtual std::optional<PixelGrid> pixelGrid() const { return std::nullopt; }

    virtual void save() = 0;
    virtual void restore() = 0;
    // Intersects the clip with the path's inside (non-zero winding).
    virtual void clip(const Path& path) = 0;

    virtual void fill(const Path& path, Color color) = 0;
    virtual void stroke(const Path& path, Color color, const StrokeStyle& style) = 0;
    void fillRect(Rect rect, Color color) { fill(Path::rect(rect), color); }

    // Paints the whole clip area with a linear gradient in sRGB through the
    // stops, from `start` to `end`; beyond the ends nothing is painted.
    virtual void drawLinearGradient(const std::vector<GradientStop>& stops, Point start, Point end) = 0;
    // Fills `path` with a radial gradient from the circle (`focus`, 0) to
    // the circle (`center`, `radius`) through the stops; beyond the outer
    // circle the last stop's colour continues.
    virtual void fillRadialGradient(const Path& path, const std::vector<GradientStop>& stops, Point focus,
        Point center, double radius)
        = 0;

    // Paints `disc` as the two fills it describes; contexts may do it faster
    // with the same look.
    virtual void fillShadedDisc(const ShadedDisc& disc)
    {
        const double r = disc.radius;
        const Path path = Path::ellipse({ disc.center.x - r, disc.center.y - r, 2 * r, 2 * r });
        fill(path, disc.color);
        fillRadialGradient(path, disc.shade, disc.focus, disc.center, r);
    }

    // The size of the text's box as drawText lays it out on one line.
    virtual Size measureText(std::string_view text, const Font& font) = 0;
    // Draws one line of text with its box's bottom-left corner at `origin`
    // (in a flipped view, where y grows downward, its top-left corner: the
    // box's origin corner either way).
    virtual void drawText(std::string_view text, Point origin, const Font& font, Color color) = 0;
};

} // namespace platform
