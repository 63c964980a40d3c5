/*
 * Checks that a measurement file is recognised as a grey wedge, a ramp from paper to full tone,
 * and that the wedge's figures are right. Small builders turn device values and L*a*b* into
 * patches and a file in memory, so no text is parsed here. One table of cases holds files that
 * must yield a wedge, with the tones and lightness of its steps; another holds near misses that
 * must yield nothing. The last tests build wedges by formula around a straight line of L* against
 * tone and check the departures from it.
 */
#include "measurement/analyseWedge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A patch with the names of its device values, which the file keeps once.
struct NamedPatch {
    // Names the values in patch.device, entry for entry.
    std::vector<std::string> fields;
    QLMeasurementPatch patch;
};

// The patch gets no id. An empty device list makes a patch of L*a*b* alone, whose tone has to come
// from its place in the ramp.
NamedPatch patch(std::vector<std::pair<std::string, double>> device, QLLab lab)
{
    NamedPatch named { {}, { std::nullopt, {}, lab } };
    for (const auto& [field, value] : device) {
        named.fields.push_back(field);
        named.patch.device.push_back(value);
    }
    return named;
}

NamedPatch rgb(double r, double g, double b, QLLab lab)
{
    return patch({ { "RGB_R", r }, { "RGB_G", g }, { "RGB_B", b } }, lab);
}

NamedPatch cmyk(double c, double m, double y, double k, QLLab lab)
{
    return patch({ { "CMYK_C", c }, { "CMYK_M", m }, { "CMYK_Y", y }, { "CMYK_K", k } }, lab);
}

// Takes the field names from the first patch and drops those of the rest, so the patches must
// share the same fields in the same order. The list must not be empty, because front() of an empty
// vector is undefined.
QLMeasurementFile fileOf(const std::vector<NamedPatch>& patches)
{
    QLMeasurementFile file;
    file.format = "CGATS.17";
    file.deviceFields = patches.front().fields;
    for (const auto& named : patches)
        file.patches.push_back(named.patch);
    return file;
}

struct WedgeCase {
    const char* name;
    QLMeasurementFile file;
    // One entry for each expected step after repeats are merged, so the list can be shorter than
    // the file's patches. It runs parallel to lightness, which must not be empty, as the test
    // reads both of its ends.
    std::vector<double> tones;
    std::vector<double> lightness;
};

class WedgeIsFound : public testing::TestWithParam<WedgeCase> { };

// Patches without device values get evenly spaced tones with the lightest at 0: five patches stand
// 25 apart, seven 100 / 6. A file that runs from dark to light is turned round. Patches merge by
// tone and not by lightness, so two neighbours of L* 8 without device values stay two steps.
TEST_P(WedgeIsFound, StepsInToneOrderWithRepeatsAveraged)
{
    const WedgeCase& c = GetParam();
    const std::optional<QLWedge> wedge = analyseWedge(c.file);
    ASSERT_TRUE(wedge);
    // Stops the test before the loop indexes the steps by the expected count.
    ASSERT_EQ(wedge->steps.size(), c.tones.size());
    for (std::size_t i = 0; i < c.tones.size(); ++i) {
        EXPECT_NEAR(wedge->steps[i].tone, c.tones[i], 1e-9) << "step " << i;
        EXPECT_NEAR(wedge->steps[i].lab.L, c.lightness[i], 1e-9) << "step " << i;
    }
    // These are the L* of the first and the last step. The last need not be the smallest: the ramp
    // with the flat dark end closes at 8.1 after two steps of 8, and darkestL is 8.1.
    EXPECT_EQ(wedge->toneZeroL, c.lightness.front());
    EXPECT_EQ(wedge->darkestL, c.lightness.back());
}

// In the first case 204 of 255 is tone 100 * (1 - 204 / 255) = 20, and its two readings of 80 and
// 82 average to 81. In the case past full, a K of 1e8 is held at 100, where 8 and 6 average to 7.
// The patch with stray cyan takes its tone of 25 from K alone.
INSTANTIATE_TEST_SUITE_P(Kinds, WedgeIsFound,
    testing::Values(
        // Every step printed twice, in the shuffled order profiling charts use;
        // 0 to 255 because a value exceeds 100.
        WedgeCase { "rgb_grey_with_repeats_in_random_order",
            fileOf({ rgb(0, 0, 0, { 4, 0, 0 }), rgb(255, 255, 255, { 95, 0, 2 }), rgb(102, 102, 102, { 50, 1, 0 }),
                rgb(204, 204, 204, { 80, 0, 1 }), rgb(0, 0, 0, { 6, 0, 0 }), rgb(102, 102, 102, { 52, 1, 0 }),
                rgb(255, 255, 255, { 97, 0, 2 }), rgb(204, 204, 204, { 82, 0, 1 }) }),
            { 0, 20, 60, 100 }, { 96, 81, 51, 5 } },
        // Values of at most 100 count 0 to 100.
        WedgeCase { "rgb_grey_in_percent",
            fileOf({ rgb(100, 100, 100, { 95, 0, 0 }), rgb(75, 75, 75, { 75, 0, 0 }), rgb(50, 50, 50, { 55, 0, 0 }),
                rgb(25, 25, 25, { 30, 0, 0 }), rgb(0, 0, 0, { 5, 0, 0 }) }),
            { 0, 25, 50, 75, 100 }, { 95, 75, 55, 30, 5 } },
        // A profiling tool left 2 % cyan on one patch: still a K wedge.
        WedgeCase { "k_only_cmyk_with_a_stray_cyan",
            fileOf({ cmyk(0, 0, 0, 0, { 95, 0, 0 }), cmyk(2, 0, 0, 25, { 76, 0, 0 }), cmyk(0, 0, 0, 50, { 52, 0, 0 }),
                cmyk(0, 0, 0, 75, { 28, 0, 0 }), cmyk(0, 0, 0, 100, { 8, 0, 0 }) }),
            { 0, 25, 50, 75, 100 }, { 95, 76, 52, 28, 8 } },
        WedgeCase { "gray",
            fileOf({ patch({ { "GRAY", 10 } }, { 85, 0, 0 }), patch({ { "GRAY", 0 } }, { 95, 0, 0 }),
                patch({ { "GRAY", 30 } }, { 66, 0, 0 }), patch({ { "GRAY", 60 } }, { 40, 0, 0 }),
                patch({ { "GRAY", 100 } }, { 9, 0, 0 }) }),
            { 0, 10, 30, 60, 100 }, { 95, 85, 66, 40, 9 } },
        WedgeCase { "lab_only_lightest_first",
            fileOf({ patch({}, { 95, 1, -2 }), patch({}, { 70, 1, -2 }), patch({}, { 45, 2, 3 }), patch({}, { 25, 0, 4 }),
                patch({}, { 5, 0, 1 }) }),
            { 0, 25, 50, 75, 100 }, { 95, 70, 45, 25, 5 } },
        // Every value within 0 to 1: the file counts fractions.
        WedgeCase { "rgb_grey_in_fractions",
            fileOf({ rgb(1, 1, 1, { 95, 0, 0 }), rgb(0.75, 0.75, 0.75, { 75, 0, 0 }), rgb(0.5, 0.5, 0.5, { 55, 0, 0 }),
                rgb(0.25, 0.25, 0.25, { 30, 0, 0 }), rgb(0, 0, 0, { 5, 0, 0 }) }),
            { 0, 25, 50, 75, 100 }, { 95, 75, 55, 30, 5 } },
        // Additive grey: 100 is white, so 0 is the full tone.
        WedgeCase { "gray_w_is_additive",
            fileOf({ patch({ { "GRAY_W", 100 } }, { 95, 0, 0 }), patch({ { "GRAY_W", 75 } }, { 74, 0, 0 }),
                patch({ { "GRAY_W", 50 } }, { 52, 0, 0 }), patch({ { "GRAY_W", 25 } }, { 30, 0, 0 }),
                patch({ { "GRAY_W", 0 } }, { 6, 0, 0 }) }),
            { 0, 25, 50, 75, 100 }, { 95, 74, 52, 30, 6 } },
        WedgeCase { "gray_k_is_ink",
            fileOf({ patch({ { "GRAY_K", 0 } }, { 95, 0, 0 }), patch({ { "GRAY_K", 25 } }, { 74, 0, 0 }),
                patch({ { "GRAY_K", 50 } }, { 52, 0, 0 }), patch({ { "GRAY_K", 75 } }, { 30, 0, 0 }),
                patch({ { "GRAY_K", 100 } }, { 6, 0, 0 }) }),
            { 0, 25, 50, 75, 100 }, { 95, 74, 52, 30, 6 } },
        // Past 100 % is still 100 %: the two darkest patches make one step.
        WedgeCase { "k_beyond_full_held_at_100",
            fileOf({ cmyk(0, 0, 0, 0, { 95, 0, 0 }), cmyk(0, 0, 0, 25, { 74, 0, 0 }), cmyk(0, 0, 0, 50, { 52, 0, 0 }),
                cmyk(0, 0, 0, 100, { 8, 0, 0 }), cmyk(0, 0, 0, 1e8, { 6, 0, 0 }) }),
            { 0, 25, 50, 100 }, { 95, 74, 52, 7 } },
        // The dark end flattens: equal neighbours, and one reading a few
        // tenths the wrong way, are still a ramp.
        WedgeCase { "lab_only_with_a_flat_dark_end",
            fileOf({ patch({}, { 95, 0, 0 }), patch({}, { 60, 0, 0 }), patch({}, { 30, 0, 0 }), patch({}, { 8, 0, 0 }),
                patch({}, { 8, 0, 0 }), patch({}, { 8.3, 0, 0 }), patch({}, { 8.1, 0, 0 }) }),
            { 0, 100 / 6.0, 200 / 6.0, 50, 400 / 6.0, 500 / 6.0, 100 }, { 95, 60, 30, 8, 8, 8.3, 8.1 } },
        WedgeCase { "lab_only_darkest_first",
            fileOf({ patch({}, { 5, 0, 1 }), patch({}, { 25, 0, 4 }), patch({}, { 45, 2, 3 }), patch({}, { 70, 1, -2 }),
                patch({}, { 95, 1, -2 }) }),
            { 0, 25, 50, 75, 100 }, { 95, 70, 45, 25, 5 } }),
    [](const testing::TestParamInfo<WedgeCase>& info) { return std::string(info.param.name); });

struct NotAWedge {
    const char* name;
    QLMeasurementFile file;
};

class WedgeIsNotFound : public testing::TestWithParam<NotAWedge> { };

TEST_P(WedgeIsNotFound, ForFilesThatAreNotWedges)
{
    EXPECT_FALSE(analyseWedge(GetParam().file));
}

// The limits show beside the files that pass. Four patches are too few, though five that merge
// into four steps make a wedge, so patches are counted and not steps. In a ramp of L*a*b* alone a
// rise of 0.3 toward the dark end passes, while one of 1 or 2 does not. A b of 16 on one patch is
// too much colour, where 4 passes. The paper readings span just 95.4 - 95.0 = 0.4 L*.
INSTANTIATE_TEST_SUITE_P(Files, WedgeIsNotFound,
    testing::Values(
        NotAWedge { "colour_chart",
            fileOf({ rgb(255, 0, 0, { 54, 80, 67 }), rgb(0, 255, 0, { 88, -79, 81 }), rgb(0, 0, 255, { 30, 68, -112 }),
                rgb(255, 255, 255, { 100, 0, 0 }), rgb(0, 0, 0, { 0, 0, 0 }) }) },
        // Six grey patches are a ramp, but the chart also holds a colour.
        NotAWedge { "grey_ramp_inside_a_colour_chart",
            fileOf({ rgb(255, 255, 255, { 95, 0, 0 }), rgb(204, 204, 204, { 80, 0, 0 }), rgb(153, 153, 153, { 62, 0, 0 }),
                rgb(102, 102, 102, { 45, 0, 0 }), rgb(51, 51, 51, { 25, 0, 0 }), rgb(0, 0, 0, { 5, 0, 0 }),
                rgb(255, 0, 0, { 54, 80, 67 }) }) },
        NotAWedge { "four_patches",
            fileOf({ rgb(255, 255, 255, { 95, 0, 0 }), rgb(170, 170, 170, { 66, 0, 0 }), rgb(85, 85, 85, { 35, 0, 0 }),
                rgb(0, 0, 0, { 5, 0, 0 }) }) },
        NotAWedge { "two_cmyk_channels_moving",
            fileOf({ cmyk(0, 0, 0, 0, { 95, 0, 0 }), cmyk(25, 0, 0, 25, { 70, -10, -10 }), cmyk(50, 0, 0, 50, { 50, -20, -20 }),
                cmyk(75, 0, 0, 75, { 30, -25, -25 }), cmyk(100, 0, 0, 100, { 10, -20, -20 }) }) },
        NotAWedge { "one_device_value_the_same_everywhere",
            fileOf({ patch({ { "GRAY", 50 } }, { 95, 0, 0 }), patch({ { "GRAY", 50 } }, { 70, 0, 0 }),
                patch({ { "GRAY", 50 } }, { 45, 0, 0 }), patch({ { "GRAY", 50 } }, { 25, 0, 0 }),
                patch({ { "GRAY", 50 } }, { 5, 0, 0 }) }) },
        NotAWedge { "lab_only_not_monotonic",
            fileOf({ patch({}, { 95, 0, 0 }), patch({}, { 70, 0, 0 }), patch({}, { 72, 0, 0 }), patch({}, { 25, 0, 0 }),
                patch({}, { 5, 0, 0 }) }) },
        NotAWedge { "lab_only_colourful",
            fileOf({ patch({}, { 95, 0, 0 }), patch({}, { 70, 0, 16 }), patch({}, { 45, 0, 0 }), patch({}, { 25, 0, 0 }),
                patch({}, { 5, 0, 0 }) }) },
        // Five readings of one paper drift in one direction, but by far less
        // than a wedge spans.
        NotAWedge { "five_readings_of_paper_white",
            fileOf({ patch({}, { 95.4, 0.1, -0.5 }), patch({}, { 95.3, 0.1, -0.5 }), patch({}, { 95.2, 0.1, -0.4 }),
                patch({}, { 95.1, 0.1, -0.5 }), patch({}, { 95.0, 0.1, -0.5 }) }) },
        NotAWedge { "lab_only_turning_back_by_more_than_noise",
            fileOf({ patch({}, { 95, 0, 0 }), patch({}, { 60, 0, 0 }), patch({}, { 30, 0, 0 }), patch({}, { 8, 0, 0 }),
                patch({}, { 9, 0, 0 }), patch({}, { 5, 0, 0 }) }) },
        NotAWedge { "tone_not_a_number",
            fileOf({ patch({ { "GRAY", 0 } }, { 95, 0, 0 }), patch({ { "GRAY", 25 } }, { 74, 0, 0 }),
                patch({ { "GRAY", std::nan("") } }, { 52, 0, 0 }), patch({ { "GRAY", 75 } }, { 30, 0, 0 }),
                patch({ { "GRAY", 100 } }, { 6, 0, 0 }) }) }),
    [](const testing::TestParamInfo<NotAWedge>& info) { return std::string(info.param.name); });

// A wedge of 11 steps whose L* bends below the straight line from 95 to 5 by
// 5 L* at 50 % and 7.5 at 70 %; warm and magenta by the same amount on every step.
TEST(WedgeFigures, DeviationFromTheStraightLineAndTheTone)
{
    std::vector<NamedPatch> patches;
    for (int step = 0; step <= 10; ++step) {
        const double tone = step * 10.0;
        // Two inner steps are bent and the ends are not: they stay at 95 and 95 - 0.9 * 100 = 5,
        // so the straight line between them is 95 - 0.9 * tone.
        double bend = 0;
        if (step == 5)
            bend = -5;
        if (step == 7)
            bend = -7.5;
        // At 70 % the line stands at 95 - 63 = 32 and the patch at 32 - 7.5 = 24.5.
        patches.push_back(cmyk(0, 0, 0, tone, { 95 - 0.9 * tone + bend, 1.5, 3 }));
    }
    const std::optional<QLWedge> wedge = analyseWedge(fileOf(patches));
    ASSERT_TRUE(wedge);
    EXPECT_EQ(wedge->steps.size(), 11u);
    EXPECT_DOUBLE_EQ(wedge->toneZeroL, 95);
    EXPECT_DOUBLE_EQ(wedge->darkestL, 5);
    // A deviation is the step's L* minus the line's, so a step darker than the line is negative:
    // at 50 % that is 45 - 50 = -5.
    EXPECT_NEAR(wedge->steps[5].deviation, -5, 1e-9);
    EXPECT_NEAR(wedge->steps[3].deviation, 0, 1e-9);
    // The largest departure is chosen by size and keeps its sign. Compared as signed numbers, the
    // steps on the line, at about 0, would win over -7.5.
    EXPECT_NEAR(wedge->maxDeviation, -7.5, 1e-9);
    EXPECT_EQ(wedge->maxDeviationTone, 70);
    // Every patch has the same a and b, so the means must equal them.
    EXPECT_NEAR(wedge->meanA, 1.5, 1e-9);
    EXPECT_NEAR(wedge->meanB, 3, 1e-9);
}

TEST(WedgeFigures, TheLowerToneKeepsATie)
{
    std::vector<NamedPatch> patches;
    for (int step = 0; step <= 4; ++step) {
        const double tone = step * 25.0;
        // The line runs from 90 to 10. At 25 % it stands at 70 and the step at 73; at 75 % it
        // stands at 30 and the step at 27. The departures are equal in size and opposite in sign.
        const double bend = step == 1 ? 3 : step == 3 ? -3 : 0;
        patches.push_back(cmyk(0, 0, 0, tone, { 90 - 0.8 * tone + bend, 0, 0 }));
    }
    const std::optional<QLWedge> wedge = analyseWedge(fileOf(patches));
    ASSERT_TRUE(wedge);
    // Letting a later step of equal size replace the earlier one would give -3 at 75 here.
    EXPECT_NEAR(wedge->maxDeviation, 3, 1e-9);
    EXPECT_EQ(wedge->maxDeviationTone, 25);
}

// Tones of 0 to 255 values and L* on the straight line leave departures of
// rounding alone: none of them is the largest.
TEST(WedgeFigures, AStraightWedgeDepartsNowhere)
{
    std::vector<NamedPatch> patches;
    // The 18 values run from 255 down to 255 - 15 * 17 = 0, so the wedge covers the whole range of
    // tones.
    for (int step = 0; step <= 17; ++step) {
        const double value = 255 - 15 * step;
        const double tone = 100 * (1 - value / 255);
        // The tone comes from the same value the patch carries, so L* follows the line from 96.3
        // to 96.3 - 91.7 = 4.6, apart from floating point rounding.
        patches.push_back(rgb(value, value, value, { 96.3 - 0.917 * tone, 0, 0 }));
    }
    const std::optional<QLWedge> wedge = analyseWedge(fileOf(patches));
    ASSERT_TRUE(wedge);
    EXPECT_NEAR(wedge->maxDeviation, 0, 1e-9);
    // A bare comparison by size could name whichever tone happened to round worst; differences
    // this small have to count as none for the tone to stay at 0.
    EXPECT_EQ(wedge->maxDeviationTone, 0);
}

} // namespace
