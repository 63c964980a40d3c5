#include "ui/CurveGraphView.h"

#include "platform/graphics/GraphicsContext.h"
#include "ui/CurveLines.h"
#include "ui/GraphStyle.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>

using platform::Color;
using platform::GraphicsContext;
using platform::Path;
using platform::Point;
using platform::Rect;
using platform::SemanticColor;

namespace {

// Stroking a jagged curve of 256 values costs about 10 ms at twice the point
// size, so a file of thousands of curves would take minutes to draw. Four
// times the inks of any printer, and more than the legend row can name.
constexpr size_t maximumDrawnCurves = 64;

// Grid lines every 10 units; the ones at 0, 50 and 100 are stronger and,
// when asked for, carry the axis labels.
void drawGrid(GraphicsContext& context, Rect plot, bool withAxisLabels)
{
    const Color majorColor = context.resolve(SemanticColor::tertiaryLabel);
    const Color minorColor = context.resolve(SemanticColor::quaternaryLabel);
    const Color labelColor = context.resolve(SemanticColor::secondaryLabel);
    const platform::StrokeStyle gridStyle { .lineWidth = graphStyle::gridLineWidth };

    for (int v = 0; v <= 100; v += 10) {
        const double f = v / 100.0;
        const double x = plot.minX() + f * plot.width();
        const double y = plot.minY() + f * plot.height();
        const Color color = v % 50 == 0 ? majorColor : minorColor;

        Path vertical;
        vertical.moveTo({ x, plot.minY() });
        vertical.lineTo({ x, plot.maxY() });
        context.stroke(vertical, color, gridStyle);

        Path horizontal;
        horizontal.moveTo({ plot.minX(), y });
        horizontal.lineTo({ plot.maxX(), y });
        context.stroke(horizontal, color, gridStyle);

        if (!withAxisLabels || v % 25 != 0)
            continue;
        const std::string label = std::to_string(v);
        const platform::Size size = context.measureText(label, graphStyle::axisFont);
        // Left of the plot, centred on the horizontal line; below it,
        // centred on the vertical line.
        context.drawText(label, { plot.minX() - size.width - 4, y - size.height / 2 }, graphStyle::axisFont, labelColor);
        context.drawText(label, { x - size.width / 2, plot.minY() - size.height - 2 }, graphStyle::axisFont, labelColor);
    }
}

// A value's height as a fraction of the plot: clamped to 0...1, so that a
// curve beyond the scale runs along the edge. NaN stays NaN.
double clampedFraction(double value)
{
    if (value <= 0)
        return 0;
    return std::min(value, 100.0) / 100;
}

// The polyline of a curve of at least two values spread evenly across the plot.
//
// A NaN value has no height: it breaks the line, which stops at the point
// before it and resumes at the point after it. A stretch of one point
// between two breaks has no segment and adds nothing to the path.
// Infinite values clamp to the edges like any other value.
Path curvePath(std::span<const double> values, Rect plot)
{
    Path path;
    const double lastIndex = static_cast<double>(values.size() - 1);
    std::optional<Point> runStart;
    bool runHasSegment = false;
    for (size_t j = 0; j < values.size(); ++j) {
        const double fraction = clampedFraction(values[j]);
        if (std::isnan(fraction)) {
            runStart.reset();
            continue;
        }
        const Point point { plot.minX() + (static_cast<double>(j) / lastIndex) * plot.width(),
            plot.minY() + fraction * plot.height() };
        if (!runStart) {
            runStart = point;
            runHasSegment = false;
            continue;
        }
        if (!runHasSegment) {
            path.moveTo(*runStart);
            runHasSegment = true;
        }
        path.lineTo(point);
    }
    return path;
}

// On and off lengths in points of each pattern, at the curve's line width.
std::vector<double> dashesOf(QLCurveGraphView::LinePattern pattern)
{
    using enum QLCurveGraphView::LinePattern;
    switch (pattern) {
    case solid: return {};
    case dashed: return { 6, 3 };
    case dotted: return { 1.8, 2.6 };
    case dashDotted: return { 6, 2.5, 1.8, 2.5 };
    case longDashed: return { 12, 4 };
    }
    return {};
}

platform::StrokeStyle curveStyleOf(QLCurveGraphView::LinePattern pattern)
{
    return { .lineWidth = graphStyle::curveLineWidth, .join = platform::LineJoin::round, .dashes = dashesOf(pattern) };
}

// A line in the series' colour and pattern, cased where the plot hides it.
void strokeSeriesLine(GraphicsContext& context, const Path& path, const QLCurveGraphView::Series& entry)
{
    strokeCurveLine(context, path, entry.color, curveStyleOf(entry.pattern), context.resolve(SemanticColor::textBackground));
}

void drawCurves(GraphicsContext& context, std::span<const QLCurveGraphView::Series> series, Rect plot)
{
    for (const auto& entry : series.first(std::min(series.size(), maximumDrawnCurves))) {
        if (entry.values.size() < 2)
            continue;
        const Path path = curvePath(entry.values, plot);
        if (!path.isEmpty())
            strokeSeriesLine(context, path, entry);
    }
}

// A solid swatch is a bar; a patterned one is a short stretch of its line,
// so that the legend shows the pattern. Either is cased as its curve is.
void drawLegendSwatch(GraphicsContext& context, const QLCurveGraphView::Series& entry, Rect swatch)
{
    const Color background = context.resolve(SemanticColor::textBackground);
    if (entry.pattern == QLCurveGraphView::LinePattern::solid)
        fillSwatchBar(context, swatch, entry.color, background);
    else
        strokeSwatchLine(context, { swatch.minX(), swatch.midY() }, swatch.width(), entry.color,
            curveStyleOf(entry.pattern), background);
}

// One row of swatches and names inside the top-left of the plot. It stops
// after the first entry that ends less than 30 pt before the right edge;
// that entry is drawn in full even where it runs past the edge.
void drawLegend(GraphicsContext& context, std::span<const QLCurveGraphView::Series> series, Rect plot)
{
    const Color textColor = context.resolve(SemanticColor::label);
    double x = plot.minX() + 8;
    for (const auto& entry : series) {
        if (!entry.name || entry.name->empty())
            continue;
        drawLegendSwatch(context, entry, { x, plot.maxY() - 13, 12, 4 });
        context.drawText(*entry.name, { x + 15, plot.maxY() - 17 }, graphStyle::legendFont, textColor);
        x += context.measureText(*entry.name, graphStyle::legendFont).width + 27;
        if (x > plot.maxX() - 30)
            break;
    }
}

} // namespace

Rect QLCurveGraphView::plotRect(Rect bounds)
{
    return { bounds.minX() + 26, bounds.minY() + 16, std::max(10.0, bounds.width() - 36),
        std::max(10.0, bounds.height() - 24) };
}

void QLCurveGraphView::drawInBounds(GraphicsContext& context, Rect bounds) const
{
    const Rect plot = m_showAxisLabels ? plotRect(bounds) : bounds.insetBy(graphStyle::frameLineWidth / 2, graphStyle::frameLineWidth / 2);
    const Path background = Path::roundedRect(plot, graphStyle::plotCornerRadius);

    context.fill(background, context.resolve(SemanticColor::textBackground));
    drawGrid(context, plot, m_showAxisLabels);
    context.stroke(background, context.resolve(SemanticColor::separator), { .lineWidth = graphStyle::frameLineWidth });

    // Grown at the bottom and top, so that a curve running along either edge
    // keeps its full line width and casing there.
    context.save();
    context.clip(Path::rect(plot.insetBy(0, -(graphStyle::curveLineWidth / 2 + curveCasingMargin(context)))));
    drawCurves(context, m_series, plot);
    context.restore();

    if (m_showLegend)
        drawLegend(context, m_series, plot);
}
