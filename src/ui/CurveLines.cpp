#include "ui/CurveLines.h"

#include "color/Contrast.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::GraphicsContext;
using platform::Path;
using platform::Point;
using platform::Rect;
using platform::StrokeStyle;

namespace {

// WCAG 2 asks graphics to stand out by 3:1. A line that does not gets a
// casing in a tone of its own colour that stands out clearly: clearly enough
// that the pixels where antialiasing mixes casing and line still reach 3:1
// (at 4.5:1 a few of them fell just short on steep stretches).
constexpr double minimumCurveContrast = 3;
constexpr double casingContrast = 5;
// Where there are no pixels (SVG, PDF) and where pixels are small.
constexpr double casingMarginPoints = 0.75;
// A casing thinner than this many device pixels is antialiased into a mix
// with the background that falls below 3:1: at 0.75 px (scale 1) on every
// stretch of a curve, at 1 px on slanting ones, whose pixels a band under
// 1.4 px never covers whole.
constexpr double casingMarginPixels = 1.5;

} // namespace

std::optional<Color> curveCasingColor(Color color, Color background)
{
    if (contrastRatio(color, background) >= minimumCurveContrast)
        return std::nullopt;
    return toneWithContrast(color, background, casingContrast);
}

double curveCasingMargin(const GraphicsContext& context)
{
    const auto grid = context.pixelGrid();
    return grid ? std::max(casingMarginPoints, casingMarginPixels * grid->pixelLength()) : casingMarginPoints;
}

void strokeCurveLine(GraphicsContext& context, const Path& path, Color color, const StrokeStyle& style, Color background)
{
    if (const auto casing = curveCasingColor(color, background)) {
        StrokeStyle casingStyle = style;
        casingStyle.lineWidth += 2 * curveCasingMargin(context);
        context.stroke(path, *casing, casingStyle);
    }
    context.stroke(path, color, style);
}

void fillSwatchBar(GraphicsContext& context, Rect swatch, Color color, Color background)
{
    const auto grid = context.pixelGrid();
    const Rect bar = grid ? grid->snapped(swatch) : swatch;
    if (const auto casing = curveCasingColor(color, background)) {
        const double margin = curveCasingMargin(context);
        const Rect grown = swatch.insetBy(-margin, -margin);
        context.fillRect(grid ? grid->snapped(grown) : grown, *casing);
    }
    context.fillRect(bar, color);
}

void strokeSwatchLine(
    GraphicsContext& context, Point start, double length, Color color, const StrokeStyle& style, Color background)
{
    const auto casing = curveCasingColor(color, background);
    StrokeStyle casingStyle = style;
    casingStyle.lineWidth += 2 * curveCasingMargin(context);
    double y = start.y;
    if (const auto grid = context.pixelGrid()) {
        // The outer band (the casing, or the line where there is none) gets
        // a whole number of pixels and its edges onto pixel boundaries.
        const double pixel = grid->pixelLength();
        if (casing)
            casingStyle.lineWidth = std::ceil(casingStyle.lineWidth / pixel - 1e-9) * pixel;
        const double outer = casing ? casingStyle.lineWidth : style.lineWidth;
        y = grid->snapY(y - outer / 2) + outer / 2;
    }
    Path line;
    line.moveTo({ start.x, y });
    line.lineTo({ start.x + length, y });
    if (casing)
        context.stroke(line, *casing, casingStyle);
    context.stroke(line, color, style);
}
