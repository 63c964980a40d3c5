/*
 * Turns a pointer position into the text of a read-out. readoutAt finds the view under the point,
 * converts the point to the coordinates of the view type it recognises, and calls that view's own
 * read-out or the matching function here. The functions here map the point to an input percentage,
 * a patch or a sample and then write its values line by line. An empty optional means that there
 * is nothing to read at the point, while a value that is not finite shows as a dash.
 */
#include "ui/Readout.h"

#include "platform/text/CFormat.h"
#include "platform/view/HitTest.h"
#include "ui/WedgeViews.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::Point;
using platform::Rect;

namespace {

// More lines than this would cover the graph they describe.
constexpr std::size_t maximumCurveLines = 16;

// The arguments are passed on as they are, so their types must match the format: %zu for a
// std::size_t, %g or %f for a double.
template<typename... Arguments>
std::string formatted(const char* format, Arguments... arguments)
{
    return platform::text::cFormatted(format, arguments...);
}

std::string number(double value, const char* format = "%.1f")
{
    return std::isfinite(value) ? formatted(format, value) : std::string("\u2013");
}

std::string inputLine(double input) { return "Input " + number(input) + " %"; }

// Appends the lines of `count` curves, each made by `line`, up to the limit.
template<typename Line>
void appendCurveLines(std::string& text, std::size_t count, Line line)
{
    // Twenty curves give sixteen lines and then a last one that counts the other 4.
    for (std::size_t i = 0; i < count && i < maximumCurveLines; ++i)
        text += "\n" + line(i);
    if (count > maximumCurveLines)
        text += formatted("\n\u2026 and %zu more", count - maximumCurveLines);
}

} // namespace

std::optional<double> graphInputAt(Rect plot, Point point)
{
    // The grid's far edges are inputs too: 100 % and the top line.
    const bool onGrid = point.x >= plot.minX() && point.x <= plot.maxX() && point.y >= plot.minY() && point.y <= plot.maxY();
    if (!(plot.width() > 0) || !onGrid)
        return std::nullopt;
    // In a plot that starts at x = 40 and is 200 wide, x = 90 gives 25. The width was tested
    // above, so this does not divide by 0.
    return std::clamp((point.x - plot.minX()) / plot.width() * 100, 0.0, 100.0);
}

double curveValueAt(std::span<const double> values, double input)
{
    // number() shows this as a dash, so an empty curve still keeps its line in the read-out.
    if (values.empty())
        return std::nan("");
    if (values.size() == 1)
        return values.front();
    // The values are taken as evenly spaced from 0 to 100 %. With five values, an input of 30
    // gives position 1.2: a fifth of the way from values[1] to values[2].
    const double position = std::clamp(input, 0.0, 100.0) / 100 * static_cast<double>(values.size() - 1);
    // At 100 % the position is the last index itself. Stopping one short keeps below + 1 inside
    // the values; t is then 1, which gives the last value.
    const auto below = std::min(static_cast<std::size_t>(position), values.size() - 2);
    const double t = position - static_cast<double>(below);
    return values[below] + (values[below + 1] - values[below]) * t;
}

std::optional<std::string> curveGraphReadout(const QLCurveGraphView& graph, Point point)
{
    const auto input = graphInputAt(QLCurveGraphView::plotRect(graph.bounds()), point);
    if (!input)
        return std::nullopt;
    const auto& series = graph.series();
    std::string text = inputLine(*input);
    appendCurveLines(text, series.size(), [&](std::size_t i) {
        const auto& name = series[i].name;
        // A curve without a name is "Output" when it stands alone, else it is numbered from 1.
        const std::string label = name && !name->empty() ? *name
            : series.size() == 1                         ? std::string("Output")
                                                         : formatted("Curve %zu", i + 1);
        return label + "  " + number(curveValueAt(series[i].values, *input));
    });
    return text;
}

std::optional<std::string> comparisonCurvesReadout(const QLComparisonCurvesView& view, Point point)
{
    const auto [overlay, difference] = QLComparisonCurvesView::graphRects(view.bounds());
    auto input = graphInputAt(QLCurveGraphView::plotRect(overlay), point);
    // Both graphs give the same text, since only the input is taken from the point.
    if (!input)
        input = graphInputAt(QLCurveGraphView::plotRect(difference), point);
    if (!input)
        return std::nullopt;
    const auto& curves = view.curves();
    std::string text = inputLine(*input);
    appendCurveLines(text, curves.size(), [&](std::size_t i) {
        const QLCurveComparison& curve = curves[i];
        // Each side is interpolated in its own curve, so the two may differ in their number of
        // values. The difference is B minus A with its sign: 40 and 42.5 end in "(+2.5)".
        const double a = curveValueAt(curve.a, *input);
        const double b = curveValueAt(curve.b, *input);
        if (curve.onlyIn == QLComparisonSide::a)
            return curve.ink + "  A " + number(a) + "  (only in A)";
        if (curve.onlyIn == QLComparisonSide::b)
            return curve.ink + "  B " + number(b) + "  (only in B)";
        return curve.ink + "  A " + number(a) + "  B " + number(b) + "  (" + number(b - a, "%+.1f") + ")";
    });
    return text;
}

namespace {

std::string labLine(const QLLab& lab)
{
    return "L* " + number(lab.L, "%.2f") + "  a* " + number(lab.a, "%.2f") + "  b* " + number(lab.b, "%.2f");
}

} // namespace

std::string patchReadout(std::size_t index, const QLMeasurementPatch& patch, std::span<const std::string> deviceFields)
{
    std::string text = patch.id ? "Patch " + *patch.id : formatted("Patch %zu", index);
    std::string device;
    // Stops at the shorter list, so a value without a field name, or a name without a value, is
    // left out.
    for (std::size_t i = 0; i < patch.device.size() && i < deviceFields.size(); ++i)
        device += (device.empty() ? "" : "  ") + deviceFields[i] + " " + number(patch.device[i], "%g");
    if (!device.empty())
        text += "\n" + device;
    return text + "\n" + labLine(patch.lab);
}

std::optional<std::string> patchGridReadout(const QLPatchGridView& grid, Point point)
{
    const auto index = grid.patchAt(point);
    if (!index)
        return std::nullopt;
    // The details are set separately from the colours and may be missing or fewer; the colour
    // exists for every index that patchAt returns.
    if (*index < grid.patches().size())
        return patchReadout(*index, grid.patches()[*index], grid.deviceFields());
    return formatted("Patch %zu", *index) + "\n" + labLine(grid.labs()[*index]);
}

std::string scatterSampleReadout(const QLScatterSample& sample)
{
    // A sample with a patch reads like a patch of the grid, without its colour difference. If the
    // field names are missing, the empty span makes patchReadout leave out the device line.
    if (sample.patch)
        return patchReadout(sample.index, *sample.patch,
            sample.deviceFields ? std::span<const std::string>(*sample.deviceFields) : std::span<const std::string>());
    std::string text = formatted("Sample %zu", sample.index) + "\n" + labLine(sample.lab);
    if (sample.deltaE)
        text += "\n\u0394E00 " + number(*sample.deltaE, "%.2f");
    return text;
}

std::optional<std::string> scatterReadout(const QLLabScatterView& view, Point point)
{
    const auto sample = view.sampleAt(point);
    if (!sample)
        return std::nullopt;
    return scatterSampleReadout(*sample);
}

std::optional<std::string> readoutAt(platform::View& root, Point rootPoint)
{
    platform::View* hit = platform::viewAtPoint(root, rootPoint);
    // The types are tried in a fixed order, so for a view nested in two of them the earlier test
    // decides. The point is converted for each, as the functions here compare it with the view's
    // own bounds.
    if (const auto* graph = platform::enclosingView<QLWedgeGraphView>(hit))
        return graph->readoutAt(platform::pointInView(*graph, rootPoint));
    if (const auto* strip = platform::enclosingView<QLWedgeStripView>(hit))
        return strip->readoutAt(platform::pointInView(*strip, rootPoint));
    if (const auto* scatter = platform::enclosingView<QLLabScatterView>(hit))
        return scatterReadout(*scatter, platform::pointInView(*scatter, rootPoint));
    if (const auto* graph = platform::enclosingView<QLCurveGraphView>(hit))
        return curveGraphReadout(*graph, platform::pointInView(*graph, rootPoint));
    if (const auto* grid = platform::enclosingView<QLPatchGridView>(hit))
        return patchGridReadout(*grid, platform::pointInView(*grid, rootPoint));
    if (const auto* curves = platform::enclosingView<QLComparisonCurvesView>(hit))
        return comparisonCurvesReadout(*curves, platform::pointInView(*curves, rootPoint));
    return std::nullopt;
}
