/*
 * Checks how a comparison of two files, A and B, is shown: its curve graphs, its ramp pairs, its
 * scatter of colour moves and the view that gathers them. Geometry is tested through the
 * rectangles from graphRects, drawing through the calls kept by a RecordingGraphicsContext, and
 * the gathered view through its children or the text of treeListing. The comparisons are filled in
 * by hand with simple values, so the expected numbers can be worked out from them. A gathered view
 * needs its frame set and then layout() before its children or listing are read.
 */
#include "ui/ComparisonBuilder.h"
#include "ui/ComparisonCurvesView.h"
#include "ui/CurveGraphView.h"
#include "ui/RampPairView.h"

#include "platform/view/TreeListing.h"
#include "support/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using platform::Rect;
using platform::scene::Cylinder;
using platform::scene::rotationFromEuler;
using platform::scene::Vector3;

// Makes two flat curves, A at 40 and B at 40 + maxDifference, so that B − A is the same at every
// input and a test may look at any point. The sign is kept: -12 puts B below A.
QLCurveComparison shared(std::string ink, double maxDifference)
{
    QLCurveComparison curve { .ink = std::move(ink), .maxDifference = maxDifference };
    curve.a.assign(QLCurveComparison::inputCount, 40);
    curve.b.assign(QLCurveComparison::inputCount, 40 + maxDifference);
    return curve;
}

// One case of the scale test. The name becomes part of the test's name, where GoogleTest allows
// only letters, digits and underscores.
struct Scale {
    const char* name;
    std::vector<double> differences;
    double expected;
};

class DifferenceScale : public testing::TestWithParam<Scale> { };

TEST_P(DifferenceScale, IsTheSmallestRoundHalfRangeThatHoldsEveryDifference)
{
    std::vector<QLCurveComparison> curves;
    for (const double difference : GetParam().differences)
        curves.push_back(shared("K", difference));
    EXPECT_EQ(QLComparisonCurvesView::differenceScale(curves), GetParam().expected);
}

// No curves and a zero difference both give 0.5, so the scale does not shrink to nothing. A
// difference equal to a step stays on it, as 10 does, while 10 would be too small for -12, whose
// size counts, and 20 is taken. The NaN case must still take its scale from the 1.5 beside it.
INSTANTIATE_TEST_SUITE_P(Differences, DifferenceScale,
    testing::Values(Scale { "none", {}, 0.5 }, Scale { "zero", { 0 }, 0.5 }, Scale { "a_third", { 0.3 }, 0.5 },
        Scale { "just_over_half", { 0.6 }, 1 }, Scale { "three", { 3 }, 5 }, Scale { "exactly_ten", { 10 }, 10 },
        Scale { "negative_counts_by_size", { 1, -12 }, 20 }, Scale { "forty", { 40 }, 50 },
        Scale { "nan_is_ignored", { std::numeric_limits<double>::quiet_NaN(), 1.5 }, 2 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComparisonCurvesView, GraphsSitSideBySideBelowTheKeyAtMostFourByThree)
{
    // The 16 pt gap leaves (616 − 16) / 2 = 300 for each graph, and 4:3 makes that 225 high. Since
    // y grows upward here, the top edge is at 400 − 14 − 6 = 380.
    const auto [overlay, difference] = QLComparisonCurvesView::graphRects({ 0, 0, 616, 400 });
    EXPECT_EQ(overlay.width(), 300);
    EXPECT_EQ(overlay.height(), 225);
    EXPECT_EQ(difference.minX(), overlay.maxX() + 16);
    EXPECT_EQ(difference.size, overlay.size);
    // 14 pt of key and a 6 pt gap above.
    EXPECT_EQ(overlay.maxY(), 380);
    // Too low for 4:3 at half the width: the height decides, centred.
    const auto [low, lowDifference] = QLComparisonCurvesView::graphRects({ 0, 0, 616, 170 });
    // 170 less the 20 above leaves 150, which 4:3 makes 200 wide. The pair then takes 200 + 16 +
    // 200 = 416 of the 616, with 100 free on each side.
    EXPECT_EQ(low.height(), 150);
    EXPECT_EQ(low.width(), 200);
    EXPECT_EQ(low.minX(), (616 - 416) / 2.0);
}

// As the only picture the graphs fill the view below the key: side by side
// where it is wide, the overlay above the difference where it is tall.
TEST(ComparisonCurvesView, GraphsThatFillTakeTheWholeArea)
{
    using Fit = QLComparisonCurvesView::Fit;
    // Without the 4:3 limit each graph gets (716 − 16) / 2 = 350 by 420 − 20 = 400.
    const auto [overlay, difference] = QLComparisonCurvesView::graphRects({ 0, 0, 716, 420 }, Fit::fill);
    EXPECT_EQ(overlay, (Rect { 0, 0, 350, 400 }));
    EXPECT_EQ(difference, (Rect { 366, 0, 350, 400 }));
    // Stacked, the height is shared: (636 − 20 − 16) / 2 = 300 each. The overlay starts at 300 +
    // 16 = 316, which is the upper place because y grows upward.
    const auto [upper, lower] = QLComparisonCurvesView::graphRects({ 0, 0, 400, 636 }, Fit::fill);
    EXPECT_EQ(upper, (Rect { 0, 316, 400, 300 }));
    EXPECT_EQ(lower, (Rect { 0, 0, 400, 300 }));
}

TEST(ComparisonCurvesView, DrawsADashedLighterA)
{
    QLComparisonCurvesView view;
    view.setFrame({ 0, 0, 616, 400 });
    view.setCurves({ shared("K", 3) });
    view.setNames("before", "after");
    test::RecordingGraphicsContext context;
    view.draw(context);
    std::vector<test::StrokeCall> dashed, solidCurves;
    for (const auto& stroke : context.callsOf<test::StrokeCall>()) {
        // Curves are the strokes of 256 points.
        if (stroke.path.elements().size() != QLCurveComparison::inputCount)
            continue;
        (stroke.style.dashes.empty() ? solidCurves : dashed).push_back(stroke);
    }
    // A dashed in the overlay; B solid in the overlay, and B − A.
    ASSERT_EQ(dashed.size(), 1u);
    // The indexes below rely on the drawing order: B in the overlay comes first, then B − A in the
    // other graph.
    ASSERT_EQ(solidCurves.size(), 2u);
    // Lighter means the same ink colour with less alpha, so the red channel has to match.
    EXPECT_LT(dashed[0].color.alpha, solidCurves[0].color.alpha);
    EXPECT_EQ(dashed[0].color.red, solidCurves[0].color.red);
    // The key names both files.
    std::vector<std::string> texts;
    for (const auto& text : context.callsOf<test::DrawTextCall>())
        texts.push_back(text.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "A  before"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "B  after"), texts.end());
    // +3 on a ±5 scale: B − A runs at 80 % of the difference plot's height.
    const Rect plot = QLCurveGraphView::plotRect(QLComparisonCurvesView::graphRects(view.bounds()).second);
    // The scale runs from -5 to 5, so +3 lies at (3 + 5) / 10 = 0.8 of the height. Point 10 stands
    // for any point, as the curve is flat.
    EXPECT_NEAR(solidCurves[1].path.elements()[10].point.y, plot.minY() + 0.8 * plot.height(), 1e-9);
}

TEST(RampPairView, ShowsEachStopsDeltaEWhereTheyFit)
{
    QLColorComparison colors { .set = "ramp", .pairing = QLColorComparison::Pairing::stops };
    colors.a = { { 90, 0, 0 }, { 50, 0, 0 }, { 10, 0, 0 } };
    // Both ramps have the same colours, yet the differences below are not zero, so the labels can
    // only come from deltaE and not from comparing the colours again.
    colors.b = colors.a;
    colors.deltaE = { 0, 2.25, 0.5 };
    colors.maxAt = 1;
    QLRampPairView view;
    view.setFrame({ 0, 0, 300, QLRampPairView::height });
    view.setColors(colors);
    test::RecordingGraphicsContext context;
    view.draw(context);
    std::vector<std::string> texts;
    for (const auto& text : context.callsOf<test::DrawTextCall>())
        texts.push_back(text.text);
    // 2.25 is halfway between 2.2 and 2.3 and is expected as 2.2, so a change to rounding halves
    // up would fail here.
    EXPECT_EQ(texts, (std::vector<std::string> { "0.0", "2.2", "0.5" }));
    // Two strips: A on top.
    EXPECT_EQ(context.callsOf<test::LinearGradientCall>().size(), 2u);
}

// Where a rod's two ends lie in the scene.
std::pair<Vector3, Vector3> rodEnds(const platform::scene::SceneNode& node)
{
    // A cylinder stands along its own y axis around its centre, so its ends are half the height
    // either way, turned by the node's rotation and moved to its position. The end on the -y side
    // comes first, which makes the direction of the rod count as well as its place.
    const double half = std::get<Cylinder>(node.geometry->shape).height / 2;
    const auto rotation = rotationFromEuler(node.eulerAngles);
    const Vector3 offset = rotation * Vector3 { 0, half, 0 };
    return { node.position - offset, node.position + offset };
}

TEST(ComparisonScatter, JoinsEachPairFromAToB)
{
    QLColorComparison samples { .set = "samples" };
    // Moves along each axis and along all three; the last pair does not move.
    samples.a = { { 50, 0, 0 }, { 50, 0, 0 }, { 50, 0, 0 }, { 30, -20, 40 }, { 70, 5, 5 } };
    samples.b = { { 60, 0, 0 }, { 50, 10, 0 }, { 50, 0, -10 }, { 35, -10, 20 }, { 70, 5, 5 } };
    // The pair that does not move gets a difference of 1 too, so its missing rod cannot be
    // explained by a zero deltaE.
    samples.deltaE.assign(5, 1);
    const auto made = makeComparisonScatterScene(samples);
    std::vector<const platform::scene::SceneNode*> rods;
    for (const auto& node : made.scene.nodes()) {
        // Cylinders of another radius are passed over. Comparing doubles exactly works as long as
        // the rods take their radius unchanged from errorVectorRadius.
        if (node.geometry && std::holds_alternative<Cylinder>(node.geometry->shape)
            && std::get<Cylinder>(node.geometry->shape).radius == errorVectorRadius)
            rods.push_back(&node);
    }
    // Five pairs give four rods. The unmoved pair is last, so rod i still belongs to sample i;
    // placed earlier, it would shift the rods after it against the samples.
    ASSERT_EQ(rods.size(), 4u);
    for (std::size_t i = 0; i < rods.size(); ++i) {
        const auto [from, to] = rodEnds(*rods[i]);
        const Vector3 expectedFrom = labScatterPosition(samples.a[i]);
        const Vector3 expectedTo = labScatterPosition(samples.b[i]);
        // The ends come from a rotation and a sum, so they are compared with a small tolerance.
        EXPECT_NEAR(from.x, expectedFrom.x, 1e-12) << i;
        EXPECT_NEAR(from.y, expectedFrom.y, 1e-12) << i;
        EXPECT_NEAR(from.z, expectedFrom.z, 1e-12) << i;
        EXPECT_NEAR(to.x, expectedTo.x, 1e-12) << i;
        EXPECT_NEAR(to.y, expectedTo.y, 1e-12) << i;
        EXPECT_NEAR(to.z, expectedTo.z, 1e-12) << i;
    }
}

// Curves alone: under the header and the caption, the graphs take the rest
// of the canvas, whatever its shape.
TEST(ComparisonView, CurvesAloneFillTheCanvas)
{
    QLComparison comparison { .a = { "before", "quad" }, .b = { "after", "quad" } };
    comparison.curves = { shared("K", 1.5) };
    // One canvas is wide and one is tall, so that both arrangements of the filling graphs are
    // tried, each in a new view.
    for (const platform::Size size : { platform::Size { 724, 508 }, platform::Size { 504, 900 } }) {
        auto view = makeComparisonView(comparison);
        view->setFrame({ { 0, 0 }, size });
        view->layout();
        // The curves view is expected as the last child, and its type is checked before its frame
        // is used.
        const auto& curves = *view->children().back();
        ASSERT_EQ(curves.typeName(), "QLComparisonCurvesView");
        EXPECT_EQ(curves.frame().width(), size.width);
        // In the canvas y grows downward, so this is the bottom edge. Inside the curves view it
        // grows upward, so the lowest graph has to start at 0 to reach that same edge.
        EXPECT_DOUBLE_EQ(curves.frame().maxY(), size.height);
        const auto [overlay, difference] = QLComparisonCurvesView::graphRects(curves.bounds(), QLComparisonCurvesView::Fit::fill);
        EXPECT_DOUBLE_EQ(std::min(overlay.minY(), difference.minY()), 0);
    }
}

TEST(ComparisonView, RampsComeBeforeTheCurvesPanel)
{
    QLComparison comparison { .a = { "before", "kvrc" }, .b = { "after", "vrx" } };
    comparison.curves = { shared("K", 1.5) };
    QLColorComparison ramp { .set = "ramp", .pairing = QLColorComparison::Pairing::stops };
    ramp.a = ramp.b = { { 50, 0, 0 } };
    // With a single stop the mean, p95 and max are the same number, which is why the caption
    // expects 0.00 three times.
    ramp.deltaE = { 0 };
    comparison.colors = { ramp };
    auto view = makeComparisonView(comparison);
    view->setFrame({ 0, 0, 724, 508 });
    view->layout();
    const std::string tree = platform::treeListing(*view);
    const auto position = [&](const std::string& text) { return tree.find(text); };
    EXPECT_NE(position("\"before  \u2192  after\""), std::string::npos) << tree;
    EXPECT_NE(position("\"Largest curve change K +1.50 points at 0 %  \u00B7  ramp \u0394E00 mean 0.00, p95 0.00, max 0.00\""),
        std::string::npos)
        << tree;
    // The listing follows the order of the views, so an earlier position in the text means an
    // earlier place in the stack.
    EXPECT_LT(position("QLRampPairView"), position("QLComparisonCurvesView")) << tree;
}

} // namespace

namespace {

TEST(ComparisonView, ShowsAtMostEightRampSetsAndSaysHowManyMore)
{
    QLComparison comparison { .a = { "a", "kvrV1" }, .b = { "b", "kvrV1" } };
    for (int i = 0; i < 11; ++i) {
        // The sets are named C0 to C10, so no two of the eleven share a name.
        std::string set = std::to_string(i);
        set.insert(set.begin(), 'C');
        QLColorComparison ramp { .set = set, .pairing = QLColorComparison::Pairing::stops };
        ramp.a = ramp.b = { { 50, 0, 0 } };
        ramp.deltaE = { 0 };
        comparison.colors.push_back(ramp);
    }
    auto view = makeComparisonView(comparison);
    view->setFrame({ 0, 0, 724, 2000 });
    view->layout();
    const std::string tree = platform::treeListing(*view);
    std::size_t pairs = 0;
    // Each search starts one character after the last match, so every listed ramp pair is counted
    // once.
    for (auto at = tree.find("QLRampPairView"); at != std::string::npos; at = tree.find("QLRampPairView", at + 1))
        ++pairs;
    EXPECT_EQ(pairs, 8u);
    // Eleven sets less the eight shown leave the three that the note has to mention.
    EXPECT_NE(tree.find("\"3 more ramps are compared in the report.\""), std::string::npos) << tree;
}

} // namespace
