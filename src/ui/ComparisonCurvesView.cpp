/*
 * Draws a comparison's curves as a key above two graphs. On each draw, graphRects splits the
 * view's bounds, the key is laid out along the top, and overlaySeries turns the curves into series
 * for a temporary QLCurveGraphView that paints the overlay. drawDifferenceGraph then paints B − A
 * itself, with the plot margins of that same class and a range from differenceScale, so both plots
 * have the same inner size. Coordinates run upward throughout, so a rectangle's origin is its
 * lower left corner.
 */
#include "ui/ComparisonCurvesView.h"

#include "platform/text/CFormat.h"
#include "color/InkPalette.h"
#include "platform/graphics/GraphicsContext.h"
#include "ui/CurveGraphView.h"
#include "ui/CurveLines.h"
#include "ui/GraphStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::Color;
using platform::GraphicsContext;
using platform::Path;
using platform::Point;
using platform::Rect;
using platform::SemanticColor;

namespace {

constexpr double keyHeight = 14;
constexpr double keyGap = 6;
constexpr double graphGap = 16;
constexpr double graphAspect = 4.0 / 3.0;
constexpr double minimumFillHeight = 160;
constexpr double differenceLineWidth = 1.5;
// As in the curve graph: more lines than any printer has inks would take
// minutes to stroke, and could not be told apart.
constexpr std::size_t maximumDrawnDifferences = 64;

const platform::Font keyFont { .size = 10, .weight = platform::FontWeight::medium };
const std::vector<double> dashes { 5, 3 };

// Only the alpha changes, so A keeps the hue of its ink, and strokeCurveLine picks the same casing
// colour for it as for the full-strength line.
Color lighter(Color color) { return { color.red, color.green, color.blue, color.alpha * graphStyle::lighterAlpha }; }

std::vector<QLCurveGraphView::Series> overlaySeries(const std::vector<QLCurveComparison>& curves)
{
    // A goes in before B for each ink, and the graph draws later series over earlier ones, so B's
    // solid line lies on top of A's dashed one. A shared ink takes two of the 64 series that the
    // graph draws at most.
    std::vector<QLCurveGraphView::Series> series;
    for (const auto& curve : curves) {
        const Color color = inkColor(curve.ink);
        // The legend names each ink once: under B's solid line, or under A's
        // dashed one when only A has it.
        if (!curve.a.empty())
            series.push_back({ curve.b.empty() ? std::optional(curve.ink + " (A)") : std::nullopt, curve.a,
                lighter(color), QLCurveGraphView::LinePattern::dashed });
        if (!curve.b.empty())
            series.push_back({ curve.a.empty() ? curve.ink + " (B)" : curve.ink, curve.b, color });
    }
    return series;
}

// The key lies on the window's background; its swatches are cased as the
// curves are.
void drawKeyEntry(GraphicsContext& context, Point& at, const std::string& text, Color color, bool dashed)
{
    // The swatch is 22 pt long and the text starts 28 pt in. `at` then moves on by 28, the text's
    // width and a gap of 18, so a 40 pt text puts the next entry 86 pt further right.
    strokeSwatchLine(context, { at.x, at.y + 5 }, 22, color,
        { .lineWidth = graphStyle::curveLineWidth, .cap = platform::LineCap::butt, .dashes = dashed ? dashes : std::vector<double> {} },
        context.resolve(SemanticColor::windowBackground));
    context.drawText(text, { at.x + 28, at.y }, keyFont, context.resolve(SemanticColor::label));
    at.x += 28 + context.measureText(text, keyFont).width + 18;
}

std::string scaleLabel(double value)
{
    // "%+g" would print zero as "+0", so zero is handled apart. With a scale of 5 the three labels
    // read -5, 0 and +5.
    return value == 0 ? std::string("0") : platform::text::cFormatted("%+g", value);
}

// B − A of every shared ink across the plot; the vertical scale runs from
// −scale at the bottom to +scale at the top.
void drawDifferenceGraph(GraphicsContext& context, Rect bounds, const std::vector<QLCurveComparison>& curves)
{
    const Rect plot = QLCurveGraphView::plotRect(bounds);
    // Never below 0.5, even without any differences, so the division by 2 * scale further down is
    // defined.
    const double scale = QLComparisonCurvesView::differenceScale(curves);
    const Path background = Path::roundedRect(plot, 3);
    context.fill(background, context.resolve(SemanticColor::textBackground));

    const Color major = context.resolve(SemanticColor::tertiaryLabel);
    const Color minor = context.resolve(SemanticColor::quaternaryLabel);
    const Color labelColor = context.resolve(SemanticColor::secondaryLabel);
    for (int v = 0; v <= 100; v += 10) {
        const double x = plot.minX() + v / 100.0 * plot.width();
        Path line;
        line.moveTo({ x, plot.minY() });
        line.lineTo({ x, plot.maxY() });
        context.stroke(line, v % 50 == 0 ? major : minor, { .lineWidth = 0.5 });
        if (v % 50 == 0) {
            const std::string label = std::to_string(v);
            const auto size = context.measureText(label, graphStyle::axisFont);
            context.drawText(label, { x - size.width / 2, plot.minY() - size.height - 2 }, graphStyle::axisFont, labelColor);
        }
    }
    // Quarters of the range; zero, the middle, strongest.
    for (int q = -2; q <= 2; ++q) {
        // q / 4 is a fraction of the plot's height from the middle: q = -2 is the bottom edge, q =
        // 2 the top. Only the even ones get a label, at q / 2 times the scale.
        const double y = plot.midY() + q / 4.0 * plot.height();
        Path line;
        line.moveTo({ plot.minX(), y });
        line.lineTo({ plot.maxX(), y });
        context.stroke(line, q == 0 ? labelColor : (q % 2 == 0 ? major : minor), { .lineWidth = q == 0 ? 1 : 0.5 });
        if (q % 2 == 0) {
            const std::string label = scaleLabel(q / 2.0 * scale);
            const auto size = context.measureText(label, graphStyle::axisFont);
            context.drawText(label, { plot.minX() - size.width - 4, y - size.height / 2 }, graphStyle::axisFont, labelColor);
        }
    }
    // Stroked after the grid, to cover the ends of its lines, and before the curves, which may run
    // over the frame.
    context.stroke(background, context.resolve(SemanticColor::separator), { .lineWidth = 1 });

    context.save();
    // Grown so that a difference held at either end of the scale shows whole.
    context.clip(Path::rect(plot.insetBy(0, -(differenceLineWidth / 2 + curveCasingMargin(context)))));
    const Color plotBackground = context.resolve(SemanticColor::textBackground);
    std::size_t drawn = 0;
    for (const auto& curve : curves) {
        // Values are subtracted index by index, so both curves need the same length. With a single
        // value `last` would be 0 and the x position would divide by it.
        if (curve.onlyIn || curve.a.size() < 2 || curve.a.size() != curve.b.size())
            continue;
        // Counts only the curves that pass the test above, so skipped ones do not use up the
        // limit.
        if (++drawn > maximumDrawnDifferences)
            break;
        Path line;
        const double last = static_cast<double>(curve.a.size() - 1);
        for (std::size_t i = 0; i < curve.a.size(); ++i) {
            // differenceScale ignores a maximum that is not finite, so a difference can exceed the
            // scale; it then runs along the edge. With a scale of 5, a difference of 2.5 lies a
            // quarter of the height above the middle, on the grid line for q = 1.
            const double difference = std::clamp(curve.b[i] - curve.a[i], -scale, scale);
            const Point point { plot.minX() + static_cast<double>(i) / last * plot.width(),
                plot.midY() + difference / (2 * scale) * plot.height() };
            if (i == 0)
                line.moveTo(point);
            else
                line.lineTo(point);
        }
        strokeCurveLine(context, line, inkColor(curve.ink),
            { .lineWidth = differenceLineWidth, .join = platform::LineJoin::round }, plotBackground);
    }
    context.restore();

    const std::string title = "B \u2212 A, percentage points";
    const auto size = context.measureText(title, keyFont);
    context.drawText(title, { plot.minX() + 8, plot.maxY() - 4 - size.height }, keyFont, labelColor);
}

} // namespace

double QLComparisonCurvesView::differenceScale(const std::vector<QLCurveComparison>& curves)
{
    // A largest difference of 3.2 passes 0.5, 1 and 2 and stops at 5; one of 12 goes through the
    // first decade and stops at 20. An infinite maximum is left out, as no step could hold it.
    double largest = 0;
    for (const auto& curve : curves) {
        if (!curve.onlyIn && std::isfinite(curve.maxDifference))
            largest = std::max(largest, std::fabs(curve.maxDifference));
    }
    double scale = 0.5;
    for (double decade = 1; scale < largest && std::isfinite(decade); decade *= 10) {
        for (const double step : { 1.0, 2.0, 5.0 }) {
            scale = step * decade;
            // Leaves only the inner loop; the outer condition then fails, as the scale now holds
            // the largest difference.
            if (scale >= largest)
                break;
        }
    }
    return scale;
}

std::pair<Rect, Rect> QLComparisonCurvesView::graphRects(Rect bounds, Fit fit)
{
    const double top = bounds.maxY() - keyHeight - keyGap;
    const double available = std::max(0.0, top - bounds.minY());
    if (fit == Fit::fill) {
        // 500 by 420 leaves 400 below the key, so the graphs stand side by side, 242 wide each. At
        // a width of 300 they are stacked, 192 high each.
        if (bounds.width() >= available) {
            const double width = std::max(0.0, (bounds.width() - graphGap) / 2);
            return { Rect { bounds.minX(), top - available, width, available },
                Rect { bounds.minX() + width + graphGap, top - available, width, available } };
        }
        const double height = std::max(0.0, (available - graphGap) / 2);
        return { Rect { bounds.minX(), top - height, bounds.width(), height },
            Rect { bounds.minX(), top - 2 * height - graphGap, bounds.width(), height } };
    }
    // Width decides first, then height may shrink both. 616 by 400 gives two graphs of 300 by 225;
    // 616 by 140 leaves a height of 120, so each becomes 160 by 120 and the pair starts 140 in
    // from the left.
    double width = std::max(0.0, (bounds.width() - graphGap) / 2);
    double height = width / graphAspect;
    if (height > available) {
        height = available;
        width = height * graphAspect;
    }
    const double left = bounds.minX() + (bounds.width() - (2 * width + graphGap)) / 2;
    return { Rect { left, top - height, width, height }, Rect { left + width + graphGap, top - height, width, height } };
}

double QLComparisonCurvesView::contentFittingHeight(double width) const
{
    // The keepAspect layout solved for height: a width of 616 needs 225 for the graphs and 20 for
    // the key, so 245.
    return std::max(minimumFillHeight, (width - graphGap) / 2 / graphAspect + keyHeight + keyGap);
}

double QLComparisonCurvesView::contentMinimumHeight(double) const { return minimumFillHeight; }

void QLComparisonCurvesView::draw(GraphicsContext& context)
{
    const Rect area = bounds();
    const auto [overlayRect, differenceRect] = graphRects(area, m_fit);

    // 26 is the left margin in QLCurveGraphView::plotRect, so the key starts level with the
    // overlay's plot.
    Point at { overlayRect.minX() + 26, area.maxY() - keyHeight };
    const Color keyColor = context.resolve(SemanticColor::secondaryLabel);
    drawKeyEntry(context, at, "A  " + m_nameA, lighter(keyColor), true);
    drawKeyEntry(context, at, "B  " + m_nameB, keyColor, false);

    // Needs no parent or bounds of its own, since drawInBounds is given the rectangle. Legend and
    // axis labels stay at their defaults, both on.
    QLCurveGraphView overlay;
    overlay.setSeries(overlaySeries(m_curves));
    overlay.drawInBounds(context, overlayRect);
    drawDifferenceGraph(context, differenceRect, m_curves);
}
