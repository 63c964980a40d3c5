/*
 * Turns a finished linearization into a vertical stack: header, first warnings, caption, then
 * three graphs side by side as children of one graphs view. The two tone plots are built as plain
 * data from the result alone, so their content can be examined without a view, and are then
 * wrapped by a small factory. The curves graph is the one part that also needs the old .quad.
 * Nothing here keeps state between calls.
 */
#include "ui/LinearizationPictures.h"

#include "ui/CurveGraphView.h"
#include "ui/Containers.h"
#include "ui/GraphStyle.h"
#include "ui/PreviewBuilder.h"
#include "ui/Series.h"
#include "model/QLDocument.h"
#include "ui/WedgeNumbers.h"
#include "ui/WedgeViews.h"

#include <algorithm>
#include <cmath>

namespace {

// A picture shows the first few warnings; the report lists them all.
constexpr std::size_t kShownWarnings = 3;
constexpr double kSmallestDeltaHalf = 2;

// Pairs the two lists by index and stops at the shorter one: 21 inputs with 20 values give 20
// points, and an empty list gives none.
std::vector<platform::Point> pointsOf(const std::vector<double>& inputs, const std::vector<double>& values)
{
    std::vector<platform::Point> points;
    for (std::size_t i = 0; i < inputs.size() && i < values.size(); ++i)
        points.push_back({ inputs[i], values[i] });
    return points;
}

// The place after "at" belongs to the deviation before the correction; the predicted deviation is
// given without its place.
std::string headline(const QLLinearization& result)
{
    return std::to_string(result.stepInputs.size()) + " steps" + std::string(QLSubtitleSeparator) + "largest \u0394L* "
        + oneDecimal(result.before.maxDeltaL, QLSign::always) + " at " + tonePercent(result.before.at) + " before, "
        + oneDecimal(result.predicted.maxDeltaL, QLSign::always) + " predicted";
}

std::unique_ptr<platform::View> makeGraph(QLTonePlot plot)
{
    auto graph = std::make_unique<QLWedgeGraphView>();
    graph->setPlot(std::move(plot));
    graph->setNeedsDisplay();
    return graph;
}

// The old curves dashed and lighter under the new ones, each ink in its
// colour; the legend names each ink once.
std::unique_ptr<platform::View> makeCurves(const QLLinearization& result, const QLQuadFile& old)
{
    // The old series go in first and the new ones after them; keep this order, as it puts the new
    // curves on top.
    std::vector<QLCurveGraphView::Series> series;
    for (auto entry : makeSeries(old.curves, old.inkNames)) {
        // The new curves bring the ink names, so a name left here would put the ink in the legend
        // twice.
        entry.name.reset();
        entry.pattern = QLCurveGraphView::LinePattern::dashed;
        // Multiplied rather than set, so a colour that is already translucent stays in proportion:
        // 0.8 becomes 0.44.
        entry.color.alpha *= graphStyle::lighterAlpha;
        series.push_back(std::move(entry));
    }
    for (auto entry : makeSeries(result.curves.curves, result.curves.inkNames))
        series.push_back(std::move(entry));
    auto graph = std::make_unique<QLCurveGraphView>();
    graph->setSeries(std::move(series));
    graph->setNeedsDisplay();
    return graph;
}

} // namespace

// Two samplings meet in this plot: the line and the prediction lie at the even inputs, the
// measured values at the wedge's own steps. Each list must be paired with its own inputs, or its
// points shift sideways.
QLTonePlot linearizationLightnessPlot(const QLLinearization& result)
{
    QLTonePlot plot { .title = "L* by input", .scale = {} };
    const std::vector<double> inputs = evenInputs();
    QLToneLine line { .key = "straight line", .points = pointsOf(inputs, result.lineL), .ink = QLToneInk::reference };
    line.dashed = true;
    plot.lines.push_back(std::move(line));
    QLToneLine measured { .key = "measured", .points = pointsOf(result.stepInputs, result.measuredL), .ink = QLToneInk::label };
    measured.dots = true;
    plot.lines.push_back(std::move(measured));
    plot.lines.push_back({ .key = "predicted", .points = pointsOf(inputs, result.predictedResponseL), .ink = QLToneInk::aStar });
    // The lines fall from the top left: the key goes where they are not.
    plot.keyCorner = QLTonePlot::KeyCorner::topRight;
    return plot;
}

// Deviations are value minus target, so 52 measured against 50 gives +2, which is lighter. targetL
// must be at least as long as measuredL, and lineL as long as predictedResponseL, because both
// loops index them unchecked.
QLTonePlot linearizationDeltaPlot(const QLLinearization& result)
{
    std::vector<double> before;
    for (std::size_t i = 0; i < result.measuredL.size(); ++i)
        before.push_back(result.measuredL[i] - result.targetL[i]);
    std::vector<double> after;
    for (std::size_t i = 0; i < result.predictedResponseL.size(); ++i)
        after.push_back(result.predictedResponseL[i] - result.lineL[i]);
    // Only the deviations before the correction enter the scale: -3.2 and 1.5 give 3.2. With no
    // measured steps it stays 0.
    double largest = 0;
    for (double value : before)
        largest = std::max(largest, std::abs(value));
    QLTonePlot plot { .title = "\u0394L* from the straight line", .scale = symmetricRoundScale(largest, kSmallestDeltaHalf) };
    QLToneLine measured { .key = "before", .points = pointsOf(result.stepInputs, before), .ink = QLToneInk::label };
    measured.dots = true;
    plot.lines.push_back(std::move(measured));
    plot.lines.push_back({ .key = "predicted", .points = pointsOf(evenInputs(), after), .ink = QLToneInk::aStar });
    plot.zeroLine = true;
    // The mark uses the same figures as the header's text, so the two agree.
    plot.mark = QLToneMark { { result.before.at, result.before.maxDeltaL },
        oneDecimal(result.before.maxDeltaL, QLSign::always) + " at " + tonePercent(result.before.at) };
    plot.upperNote = "lighter";
    plot.lowerNote = "darker";
    return plot;
}

std::unique_ptr<platform::View> makeLinearizationView(const QLLinearization& result, const QLQuadFile& old,
    const std::string& curvesName, const std::string& wedgeName)
{
    auto outer = makeVerticalStack();
    outer->addArrangedSubview(makeHeader(curvesName + " corrected by " + wedgeName, headline(result)));
    for (std::size_t i = 0; i < result.warnings.size() && i < kShownWarnings; ++i)
        outer->addArrangedSubview(makeMessageLabel(result.warnings[i]));
    outer->addArrangedSubview(makeSectionCaption("Before and predicted" + std::string(QLSubtitleSeparator)
        + "old curves dashed, new solid"));
    auto graphs = std::make_unique<QLWedgeGraphsView>();
    graphs->addChild(makeGraph(linearizationLightnessPlot(result)));
    graphs->addChild(makeGraph(linearizationDeltaPlot(result)));
    graphs->addChild(makeCurves(result, old));
    outer->addArrangedSubview(std::move(graphs));
    return outer;
}
