/*
 * Checks how curves and their channel names become the series a graph draws: legend text, colour,
 * line pattern and values in percent. makeSeries pairs curves and names by position and gives one
 * series per curve, whatever the number of names. makeSeriesEntry is checked alone for the colour
 * of an unnamed position and for the scaling of values. Patterns are checked through makeSeries,
 * as they depend on the colours of the series that come before.
 */
#include "ui/Series.h"

#include "color/InkPalette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Series = QLCurveGraphView::Series;

namespace {

// The name labels the test case; input is the channel name as a file might write it.
struct DisplayNameCase {
    std::string name;
    std::string input;
    std::string expected;
};

class SeriesDisplayName : public testing::TestWithParam<DisplayNameCase> { };

TEST_P(SeriesDisplayName, isTheNormalisedNameUpperCased)
{
    EXPECT_EQ(seriesDisplayName(GetParam().input), GetParam().expected);
}

// "#2 curve" loses the hash, the word and the space, which leaves "2". Upper-casing may lengthen a
// name, as ß becomes SS, and a name with nothing left gives an empty string.
INSTANTIATE_TEST_SUITE_P(Names, SeriesDisplayName,
    testing::Values(DisplayNameCase { "single_letter", "K", "K" },
        DisplayNameCase { "spaces_removed", "Light Black", "LIGHTBLACK" },
        DisplayNameCase { "hash_and_curve_removed", "#2 curve", "2" },
        DisplayNameCase { "spelled_out", "Correction", "CORRECTION" },
        DisplayNameCase { "marker_line", "# lc Curve", "LC" },
        DisplayNameCase { "full_case_mapping", "Weiß", "WEISS" },
        DisplayNameCase { "nothing_left", "# curve", "" }),
    [](const auto& info) { return info.param.name; });

TEST(MakeSeries, namedEmptyAndMissingNamesDifferInLegendAndColour)
{
    // Three curves against two names: the second name is empty and the third is missing, which are
    // different cases.
    const std::vector<std::vector<double>> curves { { 0, 65535 }, { 0 }, { 65535 } };
    const std::vector<std::string> names { "K", "" };
    const auto series = makeSeries(curves, names);
    ASSERT_EQ(series.size(), 3u);

    EXPECT_EQ(series[0].name, "K");
    EXPECT_EQ(series[0].color, inkColor("K"));
    // Empty: an empty legend text, not none, and the colour of its position.
    EXPECT_EQ(series[1].name, std::optional<std::string>(""));
    // An empty name has no colour in the palette, so position 1 decides, just as position 2 does
    // for the missing name.
    EXPECT_EQ(series[1].color, fallbackInkColor(1));
    EXPECT_EQ(series[2].name, std::nullopt);
    EXPECT_EQ(series[2].color, fallbackInkColor(2));
}

TEST(MakeSeries, paletteColourComesFromTheChannelName)
{
    // The curves are empty because colours and names do not depend on their values.
    const std::vector<std::vector<double>> curves { {}, {}, {} };
    const std::vector<std::string> names { "# LC curve", "Light Black", "Orange" };
    const auto series = makeSeries(curves, names);
    ASSERT_EQ(series.size(), 3u);
    // The palette is asked with the normalised name, so the hash and "curve" around LC do not hide
    // its colour.
    EXPECT_EQ(series[0].color, (platform::Color { 0.6, 1, 1, 1 }));
    EXPECT_EQ(series[0].name, "LC");
    EXPECT_EQ(series[1].color, (platform::Color { 0.5, 0.5, 0.5, 1 }));
    EXPECT_EQ(series[1].name, "LIGHTBLACK");
    EXPECT_EQ(series[2].color, (platform::Color { 1, 0.65, 0, 1 }));
}

TEST(MakeSeries, namesBeyondTheCurvesAreIgnored)
{
    const std::vector<std::vector<double>> curves { { 1 } };
    const std::vector<std::string> names { "C", "M", "Y" };
    // The curves set the number of series: M and Y have no curve and add nothing.
    const auto series = makeSeries(curves, names);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].name, "C");
}

TEST(MakeSeries, noCurvesGiveNoSeries)
{
    const std::vector<std::string> names { "K" };
    EXPECT_TRUE(makeSeries({}, names).empty());
}

TEST(MakeSeriesEntry, unnamedPositionsCycleThroughTheFallbackColours)
{
    const std::vector<double> curve { 1, 2 };
    // The empty last argument means no name, so the position alone picks the colour. Positions 14
    // and 15 are neighbours and must differ.
    EXPECT_EQ(makeSeriesEntry(15, curve, {}).color, (platform::Color { 0.1, 1, 1, 1 }));
    EXPECT_EQ(makeSeriesEntry(14, curve, {}).color, (platform::Color { 0, 0, 0, 1 }));
}

TEST(MakeSeriesEntry, valuesGoFromSixteenBitToPercent)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 65535 / 100 = 655.35 is the divisor, so 32767.5 becomes 50 and -655.35 becomes -1.
    const std::vector<double> curve { 0, 32767.5, 65535, 70000, -655.35, nan };
    const auto entry = makeSeriesEntry(0, curve, {});
    // Stops here on a wrong size, since the checks below index up to 5.
    ASSERT_EQ(entry.values.size(), curve.size());
    EXPECT_EQ(entry.values[0], 0);
    EXPECT_DOUBLE_EQ(entry.values[1], 50);
    EXPECT_DOUBLE_EQ(entry.values[2], 100);
    // Out-of-range values pass through unclamped; the graph clamps.
    EXPECT_DOUBLE_EQ(entry.values[3], 70000 / 655.35);
    EXPECT_DOUBLE_EQ(entry.values[4], -1);
    // NaN stays in its place, so the later points of a curve keep their inputs.
    EXPECT_TRUE(std::isnan(entry.values[5]));

    EXPECT_TRUE(makeSeriesEntry(0, {}, {}).values.empty());
}

// MK, PK and names the palette does not know share black; C and LC keep
// their own colours. After five patterns they start again.
TEST(MakeSeries, curvesSharingAColourGetPatternsInSeriesOrder)
{
    using enum QLCurveGraphView::LinePattern;
    // Black is used by MK, PK, X1, X2 and K in turn, which takes solid, dashed, dotted, dashDotted
    // and longDashed. X3 is the sixth and starts again at solid, and X4 is dashed. C and LC stay
    // solid and do not advance the count for black.
    const std::vector<std::string> names { "MK", "C", "PK", "X1", "LC", "X2", "K", "X3", "X4" };
    // One empty curve per name: without it a name would give no series.
    const std::vector<std::vector<double>> curves(names.size());
    std::vector<QLCurveGraphView::LinePattern> patterns;
    for (const auto& entry : makeSeries(curves, names))
        patterns.push_back(entry.pattern);
    EXPECT_EQ(patterns,
        (std::vector { solid, solid, dashed, dotted, solid, dashDotted, longDashed, solid, dashed }));
}

} // namespace
