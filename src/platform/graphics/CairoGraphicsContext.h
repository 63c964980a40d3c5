#pragma once

#include "platform/graphics/GraphicsContext.h"

typedef struct _cairo cairo_t;

namespace platform {

// Drawing onto a Cairo context (borrowed, not owned). Whether the current
// space has y growing up or down is read from Cairo's transform, so text is
// drawn upright in both: its box's origin corner (bottom-left where y grows
// upward, top-left where it grows downward) lands on the given point.
class CairoGraphicsContext final : public GraphicsContext {
public:
    CairoGraphicsContext(cairo_t* cairo, const Appearance& appearance);

    const Appearance& appearance() const override { return *m_appearance; }

    // From Cairo's transform, on image surfaces only.
    std::optional<PixelGrid> pixelGrid() const override;

    void save() override;
    void restore() override;
    void clip(const Path& path) override;

    void fill(const Path& path, Color color) override;
    void stroke(const Path& path, Color color, const StrokeStyle& style) override;

    void drawLinearGradient(const std::vector<GradientStop>& stops, Point start, Point end) override;
    void fillRadialGradient(const Path& path, const std::vector<GradientStop>& stops, Point focus, Point center,
        double radius) override;

    // Small discs on image surfaces come from cached sprites, far faster
    // than a gradient fill each; vector surfaces get the vector fills.
    void fillShadedDisc(const ShadedDisc& disc) override;

    Size measureText(std::string_view text, const Font& font) override;
    void drawText(std::string_view text, Point origin, const Font& font, Color color) override;

    // For whoever places views: moves and scales the current space.
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    // Intersects the clip with a rectangle.
    void clipRect(Rect rect);
    // Paints the whole clip area.
    void paint(Color color);

    cairo_t* cairo() const { return m_cairo; }

private:
    void setPath(const Path& path);
    // On a raster device, without the points of straight stretches that make
    // no visible difference.
    void setThinnedPath(const Path& path);
    void addElement(const Path::Element& element, bool& broken);

    cairo_t* m_cairo;
    const Appearance* m_appearance;
};

} // namespace platform
