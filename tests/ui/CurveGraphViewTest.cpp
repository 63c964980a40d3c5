/*
 * Checks the curve graph by what it draws: a view gets its series, draws once into a recording
 * context, and the tests pick fills, strokes, clips and texts out of the recorded calls by type,
 * line width or font weight. Expected positions are worked out by hand from the plot that the
 * given bounds leave, with y growing upward and values running from 0 at the plot's bottom to 100
 * at its top. Many checks index into the recorded list, so they depend on the drawing order:
 * background, grid, frame and curves, with the legend after the curves. Parameterised suites cover
 * the plot's margins, the axis labels, the polylines and the end of the legend row.
 */
#include "ui/CurveGraphView.h"

#include "support/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using platform::Color;
using platform::FontWeight;
using platform::Path;
using platform::Point;
using platform::Rect;
using platform::SemanticColor;
using test::DrawTextCall;
using test::FillCall;
using test::RecordingGraphicsContext;
using test::StrokeCall;
using Series = QLCurveGraphView::Series;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Bounds whose plot area is (26, 16, 400, 300).
const Rect bounds { 0, 0, 436, 324 };
// What `bounds` leaves after margins of 26 on the left, 10 on the right, 16 below and 8 above: 436
// - 36 = 400 wide and 324 - 24 = 300 high. The literal coordinates in the tests follow from this,
// so changing either rectangle means recomputing them.
const Rect plot { 26, 16, 400, 300 };

// Red and blue stand out enough from the plot to be drawn without a casing, which the exact fill
// counts in the legend tests rely on: a cased swatch would add a second fill.
const Color red { 1, 0, 0, 1 };
// Used for series that a test expects to be missing from the strokes or legend entries it looks
// at, so that a wrongly drawn one shows by its colour.
const Color green { 0, 1, 0, 1 };
const Color blue { 0, 0, 1, 1 };

// With the default empty values a series draws no curve but still gets a legend entry, which is
// enough for tests of the legend alone.
Series makeNamed(std::optional<std::string> name, std::vector<double> values = {}, Color color = red)
{
    // The line pattern is left at its default, a solid line, so swatches are filled bars and not
    // strokes.
    return { std::move(name), std::move(values), color };
}

// The bounds go straight to the drawing call, so no frame or layout is needed. Axis labels stay at
// the view's default, which is on; a test without them has to set up its own view.
RecordingGraphicsContext draw(std::vector<Series> series, Rect viewBounds = bounds, bool showLegend = true)
{
    QLCurveGraphView view;
    view.setSeries(std::move(series));
    view.setShowLegend(showLegend);
    RecordingGraphicsContext context;
    view.drawInBounds(context, viewBounds);
    return context;
}

bool isLegendText(const DrawTextCall& call)
{
    // Axis labels are drawn in regular weight and legend names in medium, so the weight alone
    // tells them apart.
    return call.font.weight == FontWeight::medium;
}

std::vector<DrawTextCall> legendTexts(const RecordingGraphicsContext& context)
{
    std::vector<DrawTextCall> result;
    for (const auto& call : context.callsOf<DrawTextCall>()) {
        if (isLegendText(call))
            result.push_back(call);
    }
    return result;
}

// The strokes made with the curves' line width.
std::vector<StrokeCall> curveStrokes(const RecordingGraphicsContext& context)
{
    std::vector<StrokeCall> result;
    for (const auto& call : context.callsOf<StrokeCall>()) {
        // Grid lines are 0.5 wide, the frame 1 and a casing 3.3, so none of them is counted. The
        // legend swatch of a patterned line is stroked in the curve's own style and would be, but
        // the series here are solid.
        if (call.style.lineWidth == 1.8)
            result.push_back(call);
    }
    return result;
}

// For coordinates that come from sums and products of fractions such as 5.4, where exact
// comparison could fail on rounding.
void expectNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// ---------------------------------------------------------------- plot area

struct PlotRectCase {
    std::string name;
    Rect bounds;
    Rect expected;
};

class CurveGraphPlotRect : public testing::TestWithParam<PlotRectCase> { };

// The minimum starts to matter at 46 by 34, which is the margins of 36 and 24 plus 10 each way.
// Below that the origin still moves by the left and bottom margins and only the size is held at
// 10.
TEST_P(CurveGraphPlotRect, leavesItsMarginsButNeverShrinksBelowTenByTen)
{
    EXPECT_EQ(QLCurveGraphView::plotRect(GetParam().bounds), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bounds, CurveGraphPlotRect,
    testing::Values(PlotRectCase { "at_origin", { 0, 0, 436, 324 }, { 26, 16, 400, 300 } },
        PlotRectCase { "offset", { 10, 20, 100, 80 }, { 36, 36, 64, 56 } },
        PlotRectCase { "exactly_minimal", { 0, 0, 46, 34 }, { 26, 16, 10, 10 } },
        PlotRectCase { "tiny", { 5, 5, 20, 10 }, { 31, 21, 10, 10 } },
        PlotRectCase { "empty", { 0, 0, 0, 0 }, { 26, 16, 10, 10 } }),
    [](const auto& info) { return info.param.name; });

TEST(CurveGraphView, tinyViewStillDrawsItsTenByTenPlot)
{
    const auto context = draw({ makeNamed("K", { 0, 100 }) }, { 0, 0, 20, 10 });
    const auto fills = context.callsOf<FillCall>();
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].path, Path::roundedRect({ 26, 16, 10, 10 }, 3));
    const auto strokes = curveStrokes(context);
    ASSERT_EQ(strokes.size(), 1u);
    // The value 100 lands on the plot's top right corner, (26 + 10, 16 + 10), although that lies
    // outside the 20 by 10 view: the plot is not cut down to the bounds.
    expectNear(strokes[0].path.elements().back().point, { 36, 26 });
}

// ------------------------------------------------------ background and grid

TEST(CurveGraphView, startsEmptyWithTheLegendOn)
{
    const QLCurveGraphView view;
    EXPECT_TRUE(view.series().empty());
    EXPECT_TRUE(view.showLegend());
}

TEST(CurveGraphView, emptyGraphDrawsBackgroundGridLabelsAndFrameOnly)
{
    const auto context = draw({});
    // One path serves twice: it is filled as the background and later stroked as the frame.
    const Path background = Path::roundedRect(plot, 3);

    const auto fills = context.callsOf<FillCall>();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0], (FillCall { background, context.resolve(SemanticColor::textBackground), {} }));

    // Eleven vertical and eleven horizontal grid lines, then the frame.
    const auto strokes = context.callsOf<StrokeCall>();
    ASSERT_EQ(strokes.size(), 23u);
    // With no curve and no legend to follow it, the frame is the last stroke.
    EXPECT_EQ(strokes.back(),
        (StrokeCall { background, context.resolve(SemanticColor::separator), { .lineWidth = 1 }, {} }));

    // Three labels, 0, 50 and 100, on each of two axes.
    EXPECT_EQ(context.callsOf<DrawTextCall>().size(), 6u);
    EXPECT_TRUE(legendTexts(context).empty());
    // Saves and restores must pair up, or the clip set for the curves would leak into whatever is
    // drawn next in the same context.
    EXPECT_EQ(context.saveDepth(), 0u);
    EXPECT_EQ(context.unmatchedRestores(), 0);
}

TEST(CurveGraphView, gridLinesEveryTenthStrongerAtZeroFiftyAndHundred)
{
    const auto context = draw({});
    const auto strokes = context.callsOf<StrokeCall>();
    // Stops here if lines are missing, since the loop indexes up to stroke 21.
    ASSERT_GE(strokes.size(), 22u);
    for (int step = 0; step <= 10; ++step) {
        SCOPED_TRACE(step);
        const double f = step / 10.0;
        const auto role = step % 5 == 0 ? SemanticColor::tertiaryLabel : SemanticColor::quaternaryLabel;
        // The lines are recorded in pairs, the vertical one of a step before the horizontal one.
        // Step 7 is strokes 14 and 15, at x 26 + 280 = 306 and y 16 + 210 = 226.
        const StrokeCall& vertical = strokes[2 * static_cast<size_t>(step)];
        const StrokeCall& horizontal = strokes[2 * static_cast<size_t>(step) + 1];
        for (const StrokeCall* line : { &vertical, &horizontal }) {
            EXPECT_EQ(line->color, context.resolve(role));
            EXPECT_EQ(line->style.lineWidth, 0.5);
            ASSERT_EQ(line->path.elements().size(), 2u);
        }
        expectNear(vertical.path.elements()[0].point, { 26 + f * 400, 16 });
        expectNear(vertical.path.elements()[1].point, { 26 + f * 400, 316 });
        expectNear(horizontal.path.elements()[0].point, { 26, 16 + f * 300 });
        expectNear(horizontal.path.elements()[1].point, { 426, 16 + f * 300 });
    }
}

// Text measures 5.4 pt per character and 10.8 pt high at 9 pt.
struct AxisLabelCase {
    std::string name;
    std::string text;
    Point left;
    Point below;
};

class CurveGraphAxisLabel : public testing::TestWithParam<AxisLabelCase> { };

// Labels on the left end 4 pt before the plot: "50" is 10.8 wide, so it starts at 22 - 10.8 =
// 11.2, and half its height below the line at 166 gives 160.6. Labels below are centred on x, 226
// - 5.4 = 220.6, with their top 2 pt under the plot: 14 - 10.8 = 3.2.
TEST_P(CurveGraphAxisLabel, isCentredOnItsGridLineOnBothAxes)
{
    const auto context = draw({});
    std::vector<DrawTextCall> drawn;
    for (const auto& call : context.callsOf<DrawTextCall>()) {
        if (call.text == GetParam().text)
            drawn.push_back(call);
    }
    // The same text appears once per axis, the left one drawn first; the two checks below depend
    // on that order.
    ASSERT_EQ(drawn.size(), 2u);
    expectNear(drawn[0].origin, GetParam().left);
    expectNear(drawn[1].origin, GetParam().below);
    for (const auto& call : drawn) {
        EXPECT_EQ(call.font, (platform::Font { .size = 9, .weight = FontWeight::regular, .tabularDigits = true }));
        EXPECT_EQ(call.color, context.resolve(SemanticColor::secondaryLabel));
        EXPECT_TRUE(call.clips.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Labels, CurveGraphAxisLabel,
    testing::Values(AxisLabelCase { "zero", "0", { 16.6, 10.6 }, { 23.3, 3.2 } },
        AxisLabelCase { "fifty", "50", { 11.2, 160.6 }, { 220.6, 3.2 } },
        AxisLabelCase { "hundred", "100", { 5.8, 310.6 }, { 417.9, 3.2 } }),
    [](const auto& info) { return info.param.name; });

// ------------------------------------------------------------------- curves

TEST(CurveGraphView, curvesAreClippedToThePlotGrownAtTopAndBottom)
{
    const auto context = draw({ makeNamed("K", { 0, 100 }) });
    // By half the line and the casing's margin (0.75 pt where there are no
    // pixels), so that a curve along either edge shows whole.
    const Path clip = Path::rect(platform::Rect { 26, 16, 400, 300 }.insetBy(0, -(0.9 + 0.75)));
    // Exactly one clip for the whole drawing, from y 14.35 to 317.65. The sides are not grown, so
    // x stays within 26 to 426.
    EXPECT_EQ(context.callsOf<test::ClipCall>(), (std::vector { test::ClipCall { clip } }));
    const auto strokes = curveStrokes(context);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].clips, (std::vector { clip }));
    EXPECT_EQ(strokes[0].style,
        (platform::StrokeStyle { .lineWidth = 1.8, .join = platform::LineJoin::round, .cap = platform::LineCap::butt }));
    EXPECT_EQ(context.saveDepth(), 0u);
}

TEST(CurveGraphView, seriesWithFewerThanTwoValuesDrawNoLineLaterOnesOnTop)
{
    const auto context = draw({ makeNamed("A", { 10, 20 }, red), makeNamed("B", { 50 }, green),
        makeNamed("C", {}, green), makeNamed("D", { 30, 40, 50 }, blue) });
    // B has one value and C none, so neither makes a stroke. The order of the remaining two is
    // what puts a later series on top.
    const auto strokes = curveStrokes(context);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].color, red);
    EXPECT_EQ(strokes[1].color, blue);
}

// Thousands of curves would take minutes to stroke: the first 64 are drawn.
TEST(CurveGraphView, drawsAtMostSixtyFourCurves)
{
    std::vector<Series> series;
    // Only the 64th series is blue. A blue last stroke therefore shows that the first 64 were
    // taken in order, not some other 64.
    for (int i = 0; i < 1000; ++i)
        series.push_back(makeNamed(std::nullopt, { 0, 100, 0 }, i == 63 ? blue : red));
    const auto strokes = curveStrokes(draw(std::move(series)));
    ASSERT_EQ(strokes.size(), 64u);
    EXPECT_EQ(strokes.back().color, blue);
}

// A curve's expected polyline: runs of points, each run one subpath.
struct CurveCase {
    std::string name;
    std::vector<double> values;
    // Empty when the curve must make no stroke at all, as opposed to a stroke with an empty path.
    std::vector<std::vector<Point>> runs;
};

class CurveGraphCurve : public testing::TestWithParam<CurveCase> { };

// A NaN keeps its place along x while drawing nothing. In "lone_point_between_nans_draws_nothing"
// six values lie 80 pt apart, so the last two stay at 346 and 426, and the single points before
// them leave no trace in the path.
TEST_P(CurveGraphCurve, isDrawnAsThePolylineOfItsClampedValues)
{
    const auto context = draw({ makeNamed(std::nullopt, GetParam().values) });
    const auto strokes = curveStrokes(context);
    if (GetParam().runs.empty()) {
        EXPECT_TRUE(strokes.empty());
        return;
    }
    // The runs on both sides of a gap share one stroke, as subpaths of a single path.
    ASSERT_EQ(strokes.size(), 1u);
    const auto& elements = strokes[0].path.elements();
    // Counts on across the runs, because the path holds their elements one after another.
    size_t index = 0;
    for (const auto& run : GetParam().runs) {
        for (size_t k = 0; k < run.size(); ++k, ++index) {
            ASSERT_LT(index, elements.size());
            EXPECT_EQ(elements[index].verb, k == 0 ? Path::Verb::moveTo : Path::Verb::lineTo) << "element " << index;
            expectNear(elements[index].point, run[k]);
        }
    }
    // Catches elements left over after the last expected run, such as a stray moveTo for a lone
    // point.
    EXPECT_EQ(index, elements.size());
}

// With the plot (26, 16, 400, 300): x from 26 to 426, y 16 at 0 and 316 at 100.
INSTANTIATE_TEST_SUITE_P(Values, CurveGraphCurve,
    testing::Values(CurveCase { "diagonal", { 0, 100 }, { { { 26, 16 }, { 426, 316 } } } },
        CurveCase { "evenly_spread", { 0, 50, 100, 50, 0 },
            { { { 26, 16 }, { 126, 166 }, { 226, 316 }, { 326, 166 }, { 426, 16 } } } },
        CurveCase { "clamped_to_the_edges", { -5, -0.5, 150, 100.5, 50 },
            { { { 26, 16 }, { 126, 16 }, { 226, 316 }, { 326, 316 }, { 426, 166 } } } },
        CurveCase { "infinities_clamp", { -infinity, infinity }, { { { 26, 16 }, { 426, 316 } } } },
        CurveCase { "nan_breaks_the_line", { 0, 25, nan, 75, 100 },
            { { { 26, 16 }, { 126, 91 } }, { { 326, 241 }, { 426, 316 } } } },
        CurveCase { "nan_at_the_ends", { nan, 0, 50, 100, nan }, { { { 126, 16 }, { 226, 166 }, { 326, 316 } } } },
        CurveCase { "lone_point_between_nans_draws_nothing", { 0, nan, 40, nan, 80, 100 },
            { { { 346, 256 }, { 426, 316 } } } },
        CurveCase { "only_nans", { nan, nan, nan }, {} }, CurveCase { "one_value", { 50 }, {} },
        CurveCase { "no_values", {}, {} }),
    [](const auto& info) { return info.param.name; });

// ------------------------------------------------------------------- legend

// Legend row of the plot (26, 16, 400, 300): starts at x 34, swatches at y 303,
// text at y 299; text measures 5.4 pt per character at 9 pt.
TEST(CurveGraphView, legendListsOnlyNamedSeriesAfterEachOther)
{
    // K and LK have too few values for a curve and are listed all the same; the two series with
    // curves have an empty name or none and are left out without taking up room.
    const auto context = draw({ makeNamed("K", {}, red), makeNamed("", { 1, 2 }, green),
        makeNamed(std::nullopt, { 3, 4 }, green), makeNamed("LK", { 5 }, blue) });

    const auto texts = legendTexts(context);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "K");
    expectNear(texts[0].origin, { 49, 299 });
    EXPECT_EQ(texts[1].text, "LK");
    // An entry takes 12 for the swatch, 3 before the text, the text's width and 12 after it. K
    // starts at 34 and advances by 27 + 5.4 to 66.4, so the text of LK starts at 66.4 + 15 = 81.4.
    expectNear(texts[1].origin, { 81.4, 299 });
    for (const auto& text : texts) {
        EXPECT_EQ(text.font, (platform::Font { .size = 9, .weight = FontWeight::medium }));
        EXPECT_EQ(text.color, context.resolve(SemanticColor::label));
        EXPECT_TRUE(text.clips.empty());
    }

    const auto fills = context.callsOf<FillCall>();
    // The plot's background, then one bar for each listed entry.
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[1], (FillCall { Path::rect({ 34, 303, 12, 4 }), red, {} }));
    EXPECT_EQ(fills[2].color, blue);
    ASSERT_FALSE(fills[2].path.elements().empty());
    expectNear(fills[2].path.elements()[0].point, { 66.4, 303 });

    // Three axis labels and one measurement per legend entry.
    EXPECT_EQ(context.callsOf<test::MeasureTextCall>().size(), 5u);
}

TEST(CurveGraphView, legendIsDrawnOverTheCurvesOutsideTheClip)
{
    const auto context = draw({ makeNamed("K", { 0, 100 }) });
    const auto& calls = context.calls();
    // The restore ends the curves' clip. If there were none, this would be the end of the list and
    // the comparison below would fail, as it should.
    const auto restore = std::find(calls.begin(), calls.end(), test::RecordedCall { test::RestoreCall {} });
    const auto legend = std::find_if(calls.begin(), calls.end(), [](const test::RecordedCall& call) {
        const auto* text = std::get_if<DrawTextCall>(&call);
        return text && isLegendText(*text);
    });
    // Needed before the comparison: with no legend text, `legend` would be the end of the list and
    // any restore would count as coming before it.
    ASSERT_NE(legend, calls.end());
    EXPECT_LT(restore, legend);
}

TEST(CurveGraphView, hiddenLegendDrawsNoEntries)
{
    const auto context = draw({ makeNamed("K", { 0, 100 }), makeNamed("C", { 0, 50 }) }, bounds, false);
    EXPECT_TRUE(legendTexts(context).empty());
    // Only the background is left, so the swatches go together with the names, while both curves
    // are still drawn.
    EXPECT_EQ(context.callsOf<FillCall>().size(), 1u);
    EXPECT_EQ(curveStrokes(context).size(), 2u);
}

// With five-character names each entry advances x by 27 + 27 = 54 pt. In a
// plot 200 pt wide (right edge 226) the limit is 196, which the third entry
// reaches exactly: the row goes on after it and stops after the fourth.
struct LegendStopCase {
    std::string name;
    // Both a missing and an empty name mean an unnamed series, which the cases mix in between
    // named ones.
    std::vector<std::optional<std::string>> names;
    std::vector<std::string> drawn;
};

class CurveGraphLegendStop : public testing::TestWithParam<LegendStopCase> { };

// The limit is tested after an entry has been drawn, so even an overlong first entry appears. The
// 29 characters of the long name advance x from 34 by 156.6 + 27 to 217.6, past 196, and K is
// dropped.
TEST_P(CurveGraphLegendStop, drawsTheEntryThatCrossesTheLimitAndNoneAfter)
{
    std::vector<Series> series;
    for (const auto& name : GetParam().names)
        series.push_back(makeNamed(name, { 0, 100 }));
    const auto context = draw(series, { 0, 0, 236, 200 });
    std::vector<std::string> drawn;
    for (const auto& text : legendTexts(context))
        drawn.push_back(text.text);
    EXPECT_EQ(drawn, GetParam().drawn);
    // The background and one swatch per drawn name: an entry past the end of the row must not
    // leave a swatch behind without its text.
    EXPECT_EQ(context.callsOf<FillCall>().size(), 1 + drawn.size());
}

INSTANTIATE_TEST_SUITE_P(Entries, CurveGraphLegendStop,
    testing::Values(
        LegendStopCase { "all_fit", { "AAAAA", "BBBBB", "CCCCC" }, { "AAAAA", "BBBBB", "CCCCC" } },
        LegendStopCase { "exactly_at_the_limit_goes_on", { "AAAAA", "BBBBB", "CCCCC", "DDDDD", "EEEEE", "FFFFF" },
            { "AAAAA", "BBBBB", "CCCCC", "DDDDD" } },
        LegendStopCase { "unnamed_entries_do_not_advance",
            { "AAAAA", std::nullopt, "", "BBBBB", "CCCCC", "", "DDDDD", "EEEEE" },
            { "AAAAA", "BBBBB", "CCCCC", "DDDDD" } },
        LegendStopCase { "one_long_name_ends_the_row", { "A very long legend entry name", "K" },
            { "A very long legend entry name" } }),
    [](const auto& info) { return info.param.name; });

TEST(CurveGraphView, entryCrossingTheLimitIsDrawnInFullPastTheEdge)
{
    // The fourth five-letter entry starts at x 196 and its text ends at 238,
    // beyond the plot's right edge at 226.
    std::vector<Series> series;
    for (const char* name : { "AAAAA", "BBBBB", "CCCCC", "DDDDD", "EEEEE" })
        series.push_back(makeNamed(name));
    const auto context = draw(series, { 0, 0, 236, 200 });
    const auto texts = legendTexts(context);
    ASSERT_EQ(texts.size(), 4u);
    // The swatch starts at 196 and the text 15 further on. The plot's top is at 192 here, and the
    // text lies 17 below it, as 299 does below 316 in the larger plot.
    expectNear(texts[3].origin, { 211, 175 });
    EXPECT_TRUE(texts[3].clips.empty());
}

} // namespace

TEST(CurveGraphView, withoutAxisLabelsTheGridFillsTheBoundsAndNoTextIsDrawn)
{
    // Set up by hand because `draw` has no parameter for the axis labels.
    QLCurveGraphView view;
    view.setSeries({ makeNamed("K", { 0, 100 }) });
    view.setShowLegend(false);
    view.setShowAxisLabels(false);
    RecordingGraphicsContext context;
    view.drawInBounds(context, bounds);

    // Inset by half the frame line, so that the frame stays inside.
    const Rect filled = bounds.insetBy(0.5, 0.5);
    const auto fills = context.callsOf<FillCall>();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].path, Path::roundedRect(filled, 3));
    EXPECT_TRUE(context.callsOf<DrawTextCall>().empty());
    // Without labels or a legend the text is not even measured.
    EXPECT_TRUE(context.callsOf<test::MeasureTextCall>().empty());
    // Grid, frame and the curve from corner to corner of the filled area.
    const auto curves = curveStrokes(context);
    ASSERT_EQ(curves.size(), 1u);
    Path diagonal;
    diagonal.moveTo({ filled.minX(), filled.minY() });
    diagonal.lineTo({ filled.maxX(), filled.maxY() });
    // The curve spans the inset area, from (0.5, 0.5) to (435.5, 323.5), so it uses the same
    // rectangle as the background and not the plot with margins.
    EXPECT_EQ(curves[0].path, diagonal);
}
