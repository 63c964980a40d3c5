/*
 * Checks the plots and the view made from a linearization result, all fed by one hand-built result
 * with known numbers. The plot tests read lines, marks and scales straight from the returned data.
 * The view test walks the built tree to find the curve graph and compares the old curves with the
 * new.
 */
#include "ui/CurveGraphView.h"
#include "ui/LinearizationPictures.h"
#include "ui/WedgeViews.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Five steps 5.1 L* too dark at 50 %, corrected to within 0.4.
QLLinearization fiveSteps()
{
    QLLinearization result;
    result.stepInputs = { 0, 25, 50, 75, 100 };
    result.measuredL = { 95, 70, 50, 33, 20 };
    result.targetL = { 95, 76.25, 57.5, 38.75, 20 };
    result.predictedL = { 95, 76, 57.8, 38.7, 20 };
    for (std::size_t i = 0; i < QLLinearization::inputCount; ++i) {
        // Entry 255 gives x = 100, so the line runs from 95 down to 95 - 75 = 20, as the step
        // targets do. The sine terms vanish at both ends.
        const double x = 100.0 * static_cast<double>(i) / 255;
        result.lineL.push_back(95 - 0.75 * x);
        result.responseL.push_back(95 - 0.75 * x - 5 * std::sin(x / 100 * 3.14159));
        result.predictedResponseL.push_back(95 - 0.75 * x + 0.4 * std::sin(x / 100 * 3.14159));
        result.correction.push_back(x);
    }
    // The largest departure is measured minus target at the 50 % step: 50 - 57.5 = -7.5.
    result.before = { -7.5, 50, 4.0 };
    result.predicted = { 0.3, 50, 0.2 };
    QLQuadFile quad { { "K", "LK" }, { std::vector<double>(256, 1000), std::vector<double>(256, 0) }, "## QuadToneRIP K,LK" };
    result.curves = quad;
    return result;
}

TEST(LinearizationPictures, LightnessShowsTheLineTheMeasurementAndThePrediction)
{
    const QLTonePlot plot = linearizationLightnessPlot(fiveSteps());
    ASSERT_EQ(plot.lines.size(), 3u);
    EXPECT_EQ(plot.lines[0].key, "straight line");
    EXPECT_TRUE(plot.lines[0].dashed);
    EXPECT_EQ(plot.lines[1].key, "measured");
    EXPECT_TRUE(plot.lines[1].dots);
    EXPECT_EQ(plot.lines[1].points.size(), 5u);
    EXPECT_EQ(plot.lines[2].key, "predicted");
    EXPECT_EQ(plot.lines[2].points.size(), 256u);
}

TEST(LinearizationPictures, DeltaMarksTheLargestDepartureBefore)
{
    const QLTonePlot plot = linearizationDeltaPlot(fiveSteps());
    ASSERT_TRUE(plot.mark);
    EXPECT_EQ(plot.mark->text, "\u22127.5 at 50 %");
    EXPECT_EQ(plot.scale.minimum, -10);
    EXPECT_EQ(plot.scale.maximum, 10);
    // Point 2 is the 50 % step, so the mark and the line agree on -7.5.
    EXPECT_EQ(plot.lines[0].points[2].y, -7.5);
    EXPECT_TRUE(plot.zeroLine);
}

// The old curves first, so that the new are drawn over them: dashed,
// lighter and without legend entries.
TEST(LinearizationPictures, OldCurvesDashedAndLighterUnderTheNew)
{
    const QLLinearization result = fiveSteps();
    QLQuadFile old = result.curves;
    // Twice the new K value, so the first value of a series tells old from new.
    old.curves[0].assign(256, 2000);
    const auto view = makeLinearizationView(result, old, "curves", "wedge.txt");
    const QLCurveGraphView* graph = nullptr;
    // A std::function because the lambda has to call itself by name.
    std::function<void(const platform::View&)> find = [&](const platform::View& view) {
        if (const auto* curves = dynamic_cast<const QLCurveGraphView*>(&view))
            graph = curves;
        for (const auto& child : view.children())
            find(*child);
    };
    find(*view);
    ASSERT_TRUE(graph);
    const auto& series = graph->series();
    ASSERT_EQ(series.size(), 4u);
    EXPECT_EQ(series[0].pattern, QLCurveGraphView::LinePattern::dashed);
    EXPECT_FALSE(series[0].name);
    // The order is old K, old LK, new K, new LK, so 0 and 2 are the same ink.
    EXPECT_LT(series[0].color.alpha, series[2].color.alpha);
    // Ink values of 0 to 65535 become percent: 2000 / 655.35 is about 3.05.
    EXPECT_EQ(series[0].values.front(), 2000 / 655.35);
    EXPECT_EQ(series[2].name, "K");
    EXPECT_EQ(series[2].values.front(), 1000 / 655.35);
}

} // namespace
