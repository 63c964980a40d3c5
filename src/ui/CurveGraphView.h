#pragma once

#include "platform/graphics/Color.h"
#include "platform/view/View.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Curves drawn as coloured lines over a 0 to 100 grid on both axes, with
// axis labels at 0, 50 and 100 and an optional legend row inside the top of
// the plot. Not flipped: y grows upward.
class QLCurveGraphView : public platform::View {
public:
    std::string_view typeName() const override { return "QLCurveGraphView"; }

    // How a curve's line is broken, for curves that share a colour.
    enum class LinePattern { solid, dashed, dotted, dashDotted, longDashed };

    // One curve to draw.
    struct Series {
        // The legend text; absent or empty means no legend entry.
        std::optional<std::string> name;
        // On the 0 to 100 scale, equally spaced from the first input step
        // to the last.
        std::vector<double> values;
        // Of the line and the legend swatch.
        platform::Color color;
        // Of the line, and of the legend swatch when not solid.
        LinePattern pattern = LinePattern::solid;

        bool operator==(const Series&) const = default;
    };

    // Drawn in order, later ones over earlier ones. Setting them does not
    // repaint: the owner asks for that.
    const std::vector<Series>& series() const { return m_series; }
    void setSeries(std::vector<Series> series) { m_series = std::move(series); }

    bool showLegend() const { return m_showLegend; }
    void setShowLegend(bool showLegend) { m_showLegend = showLegend; }

    // Without axis labels the grid fills the bounds, less half the frame
    // line: for pictures too small for the labels to be read.
    bool showAxisLabels() const { return m_showAxisLabels; }
    void setShowAxisLabels(bool showAxisLabels) { m_showAxisLabels = showAxisLabels; }

    // Draws the whole graph into `bounds`, in unflipped coordinates.
    void drawInBounds(platform::GraphicsContext& context, platform::Rect bounds) const;
    void draw(platform::GraphicsContext& context) override { drawInBounds(context, bounds()); }

    // The grid's area within `bounds`: margins of 26 pt left, 10 right, 16
    // at the bottom and 8 at the top, but never smaller than 10 by 10 (it
    // then reaches outside the bounds).
    static platform::Rect plotRect(platform::Rect bounds);

private:
    std::vector<Series> m_series;
    bool m_showLegend = true;
    bool m_showAxisLabels = true;
};
