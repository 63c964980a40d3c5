/*
 * Checks the text that a pointer position yields over a curve graph, a pair of comparison curves,
 * a scatter of L*a*b* samples and a grid of patches. The view tests give a view its frame and
 * data, then ask for the readout at a point worked out from that frame, so the expected strings
 * depend on the frame sizes chosen here. A point that hits nothing must give no text at all
 * instead of an empty one. The curve tests rest on the interpolation checked first, by
 * curveValueAt, while the sample texts are also checked without a view.
 */
#include "ui/Readout.h"

#include "platform/scene/Projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using platform::Point;

// One curve and one input to read it at. A NaN in expected stands for "no value", which is what a
// curve without points gives.
struct ValueCase {
    const char* name;
    // The points carry no inputs of their own: they lie evenly over 0 to 100, so three values sit
    // at 0, 50 and 100.
    std::vector<double> values;
    double input;
    double expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ValueCase. A failure then shows the case's name.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class CurveValue : public testing::TestWithParam<ValueCase> { };

TEST_P(CurveValue, isReadBetweenTheNeighbouringPoints)
{
    const auto& c = GetParam();
    const double value = curveValueAt(c.values, c.input);
    // NaN equals nothing, itself included, so an equality check could not pass for the curve
    // without points.
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(value)) << value;
    else
        EXPECT_DOUBLE_EQ(value, c.expected);
}

// For the last two of three points, input 75 is halfway from 50 to 100, which gives 10 + 0.5 * (30
// - 10) = 20. Beyond 100 the last value holds and the slope is not continued.
const ValueCase valueCases[] = {
    { "noPoints", {}, 50, std::nan("") },
    { "onePointEverywhere", { 7 }, 80, 7 },
    { "twoPointsAQuarterIn", { 0, 100 }, 25, 25 },
    { "threePointsBetweenTheLastTwo", { 0, 10, 30 }, 75, 20 },
    { "atAPoint", { 0, 10, 30 }, 50, 10 },
    { "atTheEnd", { 0, 10, 30 }, 100, 30 },
    { "beyondTheEndHolds", { 0, 10, 30 }, 140, 30 },
};

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Readout, CurveValue, testing::ValuesIn(valueCases),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// A graph of 226 by 118 points has its grid from x 26 to 216 and y 16 to
// 110 (margins 26 left, 10 right, 16 below, 8 above).
std::unique_ptr<QLCurveGraphView> graphOf(std::vector<QLCurveGraphView::Series> series)
{
    auto graph = std::make_unique<QLCurveGraphView>();
    graph->setFrame({ 0, 0, 226, 118 });
    graph->setSeries(std::move(series));
    return graph;
}

TEST(CurveGraphReadout, givesTheInputAndEachCurvesValueThere)
{
    // The third curve has no name and is listed by its position counted from one, as "Curve 3".
    // Its single point gives 5 at every input.
    const auto graph = graphOf({ { "K", { 0, 100 }, {} }, { "LK", { 0, 20, 0 }, {} }, { std::nullopt, { 5 }, {} } });
    // The grid is 190 wide, so a quarter of it is input 25. LK has its points at 0, 50 and 100, so
    // 25 is halfway from 0 to 20, hence 10.0.
    EXPECT_EQ(curveGraphReadout(*graph, { 26 + 190 * 0.25, 60 }), "Input 25.0 %\nK  25.0\nLK  10.0\nCurve 3  5.0");
    // The corner itself still counts as the grid: its right and lower edges are included.
    EXPECT_EQ(curveGraphReadout(*graph, { 216, 16 }), "Input 100.0 %\nK  100.0\nLK  0.0\nCurve 3  5.0");
    // Off the grid: the axis labels, the margins.
    EXPECT_EQ(curveGraphReadout(*graph, { 20, 60 }), std::nullopt);
    // Here x is within the grid, but y 112 is above its top at 110.
    EXPECT_EQ(curveGraphReadout(*graph, { 100, 112 }), std::nullopt);
}

TEST(CurveGraphReadout, aLoneUnnamedCurveIsTheOutputAndManyCurvesAreCut)
{
    // x 121 is 26 + 95, the middle of the grid. A curve that is alone needs no number to tell it
    // apart, so it reads "Output".
    EXPECT_EQ(curveGraphReadout(*graphOf({ { std::nullopt, { 0, 50 }, {} } }), { 121, 60 }), "Input 50.0 %\nOutput  25.0");

    // Twenty curves against "4 more" means that sixteen are listed before the cut.
    std::vector<QLCurveGraphView::Series> many(20, { "K", { 1, 1 }, {} });
    const auto text = curveGraphReadout(*graphOf(many), { 121, 60 });
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->ends_with("\nK  1.0\n\u2026 and 4 more")) << *text;
}

TEST(ComparisonCurvesReadout, givesBothFilesValuesAndTheirDifference)
{
    // Input 50 is read from both graphs. K is 20 in A and 25 in B, and the difference is B minus
    // A, so it is positive where B is higher. A curve found on one side has no difference to give
    // and names its side instead.
    QLComparisonCurvesView view;
    view.setFrame({ 0, 0, 700, 300 });
    view.setCurves({
        { .ink = "K", .a = { 0, 40 }, .b = { 0, 50 } },
        { .ink = "OR", .onlyIn = QLComparisonSide::b, .b = { 0, 30 } },
        { .ink = "LK", .onlyIn = QLComparisonSide::a, .a = { 10, 10 } },
    });
    // The overlay and the difference graph share the input axis, so the same relative position
    // must read the same in both, with the values of A and B even over the difference.
    const auto [overlay, difference] = QLComparisonCurvesView::graphRects(view.bounds());
    for (const auto rect : { overlay, difference }) {
        const auto plot = QLCurveGraphView::plotRect(rect);
        EXPECT_EQ(comparisonCurvesReadout(view, { plot.midX(), plot.midY() }),
            "Input 50.0 %\nK  A 20.0  B 25.0  (+5.0)\nOR  B 15.0  (only in B)\nLK  A 10.0  (only in A)");
    }
    EXPECT_EQ(comparisonCurvesReadout(view, { 1, 1 }), std::nullopt);
}

TEST(ScatterReadout, namesTheSampleInFrontUnderThePointer)
{
    const std::vector<QLLab> labs { { 90, 0, 0 }, { 60, 10, -20 }, { 20, 40, 40 } };
    auto view = makeLabScatterView(labs);
    view->setFrame({ 0, 0, 400, 300 });
    // The camera and the size must be those of the view, or the projected points would not be
    // where the view looks for its samples.
    const auto projection = platform::scene::makeProjection(view->camera(), { 400, 300 });
    for (std::size_t i = 0; i < labs.size(); ++i) {
        const auto at = platform::scene::project(projection, labScatterPosition(labs[i]));
        ASSERT_TRUE(at);
        // Pointing at the projected centre of a sample must find that sample, by its index in labs
        // and with its L*a*b* values unchanged.
        const auto sample = view->sampleAt(at->point);
        ASSERT_TRUE(sample) << i;
        EXPECT_EQ(sample->index, i);
        EXPECT_EQ(sample->lab, labs[i]);
    }
    // The axes' end markers are spheres but no samples.
    const auto top = platform::scene::project(projection, platform::scene::Vector3 { 0, 0.5, 0 });
    ASSERT_TRUE(top);
    EXPECT_EQ(view->sampleAt(top->point), std::nullopt);
    EXPECT_EQ(scatterReadout(*view, { 1, 1 }), std::nullopt);
}

TEST(ScatterReadout, textGivesTheIndexLabAndInAComparisonTheDifference)
{
    // -2.005 has no exact double; the nearest one is slightly closer to zero, so two decimals give
    // -2.00 and not -2.01.
    EXPECT_EQ(scatterSampleReadout({ .index = 17, .lab = { 50, 3, -2.005 } }), "Sample 17\nL* 50.00  a* 3.00  b* -2.00");
    // Index 0 is a sample like the others, numbered from zero. The difference gets its own line
    // when deltaE is set.
    EXPECT_EQ(scatterSampleReadout({ .index = 0, .lab = { 50, 3, 2 }, .deltaE = 1.234 }),
        "Sample 0\nL* 50.00  a* 3.00  b* 2.00\n\u0394E00 1.23");
}

TEST(ScatterReadout, aPatchNamesItsDeviceValuesByTheFilesFields)
{
    const auto fields = std::make_shared<const std::vector<std::string>>(std::vector<std::string> { "GRAY_W" });
    // With a patch, its id replaces the sample's index in the heading, and a line of device values
    // comes before L*a*b*. Device values are written without padding zeros, L*a*b* with two
    // decimals.
    EXPECT_EQ(scatterSampleReadout({ .index = 3, .lab = { 40, 0, 1 }, .patch = QLMeasurementPatch { "S3", { 62.5 }, { 40, 0, 1 } },
                  .deviceFields = fields }),
        "Patch S3\nGRAY_W 62.5\nL* 40.00  a* 0.00  b* 1.00");
}

} // namespace

namespace {

TEST(PatchReadout, aSwatchGivesItsPatchsIdDeviceValuesAndLab)
{
    QLPatchGridView grid;
    grid.setFrame({ 0, 0, 40, 20 });
    const std::vector<QLLab> labs { { 90, 1, 2 }, { 50, 0, 0 }, { 20, -3, 4 } };
    // Three patches in two columns make two rows, and the height of 20 limits the swatches to 10
    // points, so the grid takes up the left half of the frame.
    grid.setPatches(labs, 2);
    // The details are in the order of labs. The second patch has no device values and the third no
    // id, to show what the text does without them.
    grid.setPatchDetails({ "RGB_R", "RGB_G" },
        { { "A1", { 255, 0.25 }, labs[0] }, { "A2", {}, labs[1] }, { std::nullopt, { 0, 12.5 }, labs[2] } });
    // Two columns of 10-point swatches, row 0 at the top (y upward).
    EXPECT_EQ(patchGridReadout(grid, { 5, 15 }), "Patch A1\nRGB_R 255  RGB_G 0.25\nL* 90.00  a* 1.00  b* 2.00");
    // Without device values their line is left out altogether, not left blank.
    EXPECT_EQ(patchGridReadout(grid, { 15, 15 }), "Patch A2\nL* 50.00  a* 0.00  b* 0.00");
    // A patch without an id is named by its index from zero, so the third one is "Patch 2".
    EXPECT_EQ(patchGridReadout(grid, { 5, 5 }), "Patch 2\nRGB_R 0  RGB_G 12.5\nL* 20.00  a* -3.00  b* 4.00");
    // Where no patch is: the row's empty end, beside the grid.
    EXPECT_EQ(patchGridReadout(grid, { 15, 5 }), std::nullopt);
    // The swatches end at x 20, though the frame goes on to 40.
    EXPECT_EQ(patchGridReadout(grid, { 30, 15 }), std::nullopt);
}

} // namespace
