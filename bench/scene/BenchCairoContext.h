#pragma once

// A minimal Cairo-backed GraphicsContext for measuring and looking at the
// scene renderer; the real one lives in the graphics library.

#include "CairoDiscSprites.h"

#include "platform/graphics/GraphicsContext.h"

#include <cairo.h>

namespace bench {

class BenchCairoContext final : public platform::GraphicsContext {
public:
    // Draws unflipped: origin at the surface's bottom-left corner, y up.
    BenchCairoContext(cairo_t* cr, double height, const platform::Appearance& appearance, bool useSprites = true);

    const platform::Appearance& appearance() const override { return m_appearance; }
    void save() override { cairo_save(m_cr); }
    void restore() override { cairo_restore(m_cr); }
    void clip(const platform::Path& path) override;
    void fill(const platform::Path& path, platform::Color color) override;
    void stroke(const platform::Path& path, platform::Color color, const platform::StrokeStyle& style) override;
    void drawLinearGradient(const std::vector<platform::GradientStop>& stops, platform::Point start,
        platform::Point end) override;
    void fillRadialGradient(const platform::Path& path, const std::vector<platform::GradientStop>& stops,
        platform::Point focus, platform::Point center, double radius) override;
    void fillShadedDisc(const platform::ShadedDisc& disc) override
    {
        // Sprites outlive a context: a view draws through a new one each time.
        thread_local CairoDiscSprites sprites;
        if (!m_useSprites || !sprites.draw(m_cr, disc))
            GraphicsContext::fillShadedDisc(disc);
    }
    platform::Size measureText(std::string_view, const platform::Font&) override { return {}; }
    void drawText(std::string_view, platform::Point, const platform::Font&, platform::Color) override { }

private:
    void setPath(const platform::Path& path);

    cairo_t* m_cr;
    const platform::Appearance& m_appearance;
    bool m_useSprites;
};

} // namespace bench
