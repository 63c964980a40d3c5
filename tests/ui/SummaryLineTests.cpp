/*
 * Checks the one-line summary of a document for the kinds of file it can hold, and the scaling of
 * a curve to percent. The summary cases build documents directly in memory, so a failure there
 * points at the wording and not at a parser; one case goes through parseMeasurementFile, because
 * its note on absolute XYZ depends on what the parser finds in the file. The scaling cases are
 * separate and share no data with the summaries.
 */
#include "ui/SummaryLine.h"
#include "measurement/parseMeasurementFile.h"
#include "model/normalizeCurveToPercent.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One document and the exact line it must give. The cases come in pairs around a rule: singular
// against plural, a subtitle against none, a field present against an empty one. Parts without
// content are dropped together with their separator, so an empty originator leaves no gap.
struct Summary {
    const char* name;
    // Holds one of the document kinds, and the kind decides the wording. A V3 profile without
    // components leaves out the brackets, while a quad without inks keeps them empty, and V3
    // writes "1 color samples" without a singular.
    QLDocument document;
    // For measurements the order is fixed: patches, instrument, originator, date, whatever the
    // order in the file. Keywords match in either case, and TARGET_INSTRUMENT serves where
    // INSTRUMENTATION is absent. A run of tabs and line breaks becomes one space, and a long
    // instrument is cut after a whole word with an ellipsis. A wedge gives its steps and L* range
    // in place of these fields, so its originator "Lab" does not appear.
    const char* expected;
};

class SummaryLine : public testing::TestWithParam<Summary> { };

TEST_P(SummaryLine, ReadsAsWritten)
{
    // The whole line is compared, so spacing, dots and the minus sign U+2212 count as well.
    EXPECT_EQ(makeSummaryLine(GetParam().document), GetParam().expected);
}

// Samples with all values zero, for summaries that give their number and nothing about their
// colours.
std::vector<QLLab> samples(size_t count)
{
    // The parentheses matter: they give count elements, where braces could be read as a list of
    // elements.
    return std::vector<QLLab>(count);
}

// Takes the two counts separately so that they can disagree. With one curve and three names the
// summary must say "1 channel", which shows that curves are counted and not names.
QLDocument::Kvrc component(size_t curves, size_t names)
{
    return { "c", std::vector<std::string>(names, "K"), std::vector<QLCurve>(curves), {} };
}

// The separator is two spaces, U+00B7 MIDDLE DOT, two spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, SummaryLine,
    testing::Values(
        Summary { "v1_no_components", { QLDocument::KvrV1 { "p", {} } },
            "KVR Ink Profile (V1)  \u00B7  0 components" },
        Summary { "v1_one_component", { QLDocument::KvrV1 { "p", { { "K", {} } } } },
            "KVR Ink Profile (V1)  \u00B7  1 component" },
        Summary { "v3_two_components", { QLDocument::KvrV3 { "p", { "K", "LK" }, samples(850) } },
            "KVR Profile (V3)  \u00B7  2 components  (K, LK)  \u00B7  850 color samples" },
        Summary { "v3_no_components_one_sample", { QLDocument::KvrV3 { "p", {}, samples(1) } },
            "KVR Profile (V3)  \u00B7  0 components  \u00B7  1 color samples" },
        Summary { "v3_empty_name_listed", { QLDocument::KvrV3 { "p", { "K", "" }, {} } },
            "KVR Profile (V3)  \u00B7  2 components  (K, )  \u00B7  0 color samples" },
        Summary { "kvrc_counts_curves_not_names", { component(1, 3) }, "KVR Ink Component  \u00B7  1 channel" },
        Summary { "kvrc_no_curves", { component(0, 2) }, "KVR Ink Component  \u00B7  0 channels" },
        Summary { "quad_one_ink", { QLDocument::Quad { "q", { { "K" }, { QLCurve(256) }, "" } } },
            "QuadToneRIP Curve  \u00B7  1 ink  (K)" },
        Summary { "quad_no_inks", { QLDocument::Quad { "q", {}, } }, "QuadToneRIP Curve  \u00B7  0 inks  ()" },
        Summary { "vlp_without_subtitle", { QLDocument::Vlp { "v", "", {}, "Soft Proof", std::nullopt } },
            "VLP Linearization Process" },
        Summary { "vlp_with_subtitle",
            { QLDocument::Vlp { "v", "Linear process  \u00B7  P900", {}, "Soft Proof", std::nullopt } },
            "VLP Linearization Process  \u00B7  Linear process  \u00B7  P900" },
        Summary { "vrx_without_subtitle", { QLDocument::Vrx { "x", "", {}, {}, {}, std::nullopt } },
            "VardaneChrome Profile" },
        Summary { "vrx_with_subtitle", { QLDocument::Vrx { "x", "Quad preset", {}, {}, {}, std::nullopt } },
            "VardaneChrome Profile  \u00B7  Quad preset" },
        Summary { "measurement_instrument_originator_date",
            { QLDocument::Measurement { "m",
                { "CGATS.17",
                    { { "CREATED", "06/20/2022" }, { "instrumentation", "i1Pro 2" }, { "ORIGINATOR", "Lab" } },
                    std::vector<QLMeasurementPatch>(432) } } },
            "CGATS.17 Measurements  \u00B7  432 patches  \u00B7  i1Pro 2  \u00B7  Lab  \u00B7  06/20/2022" },
        Summary { "measurement_one_patch_argyll_instrument_empty_originator",
            { QLDocument::Measurement { "m",
                { "CTI3", { { "ORIGINATOR", "" }, { "TARGET_INSTRUMENT", "i1" } }, std::vector<QLMeasurementPatch>(1) } } },
            "CTI3 Measurements  \u00B7  1 patch  \u00B7  i1" },
        // 95 to 5 in five even steps would be 72.5, 50, 27.5: 5 L* darker at 50 %.
        Summary { "measurement_wedge",
            { QLDocument::Measurement { "m",
                { "CGATS.17", { { "ORIGINATOR", "Lab" } },
                    { { std::nullopt, {}, { 95, 0, 0 } }, { std::nullopt, {}, { 70, 0, 0 } },
                        { std::nullopt, {}, { 45, 0, 0 } }, { std::nullopt, {}, { 25, 0, 0 } },
                        { std::nullopt, {}, { 5, 0, 0 } } } } } },
            "CGATS.17 Measurements  \u00B7  5-step wedge  \u00B7  L* 95.0 \u2192 5.0  \u00B7  largest \u0394L* "
            "\u22125.0 at 50 %" },
        Summary { "measurement_no_patches", { QLDocument::Measurement { "m", { "IT8.7/2", {}, {} } } },
            "IT8.7/2 Measurements  \u00B7  0 patches" },
        Summary { "measurement_tabs_and_line_breaks_in_values",
            { QLDocument::Measurement { "m",
                { "DCPro\tTarget", { { "CREATED", "06/20/2022\t#Time:\r\n 10:08" } }, std::vector<QLMeasurementPatch>(2) } } },
            "DCPro Target Measurements  \u00B7  2 patches  \u00B7  06/20/2022 #Time: 10:08" },
        Summary { "measurement_long_instrument_cut_at_a_word",
            { QLDocument::Measurement { "m",
                { "CGATS.17", { { "INSTRUMENTATION", "X-Rite i1Pro 3 Plus, serial 1234567, firmware 1.2.3, M1 filter" } },
                    std::vector<QLMeasurementPatch>(2) } } },
            "CGATS.17 Measurements  \u00B7  2 patches  \u00B7  X-Rite i1Pro 3 Plus, serial 1234567,\u2026" },
        Summary { "measurement_other_observer",
            { QLDocument::Measurement { "m",
                { "CGATS.17", {}, std::vector<QLMeasurementPatch>(3), QLColorSource::lab, "D65, 10\u00B0", {} } } },
            "CGATS.17 Measurements  \u00B7  3 patches  \u00B7  L*a*b* for D65, 10\u00B0" },
        Summary { "measurement_target",
            { QLDocument::Measurement { "m",
                { "CTI1", { { "ORIGINATOR", "Argyll targen" } }, std::vector<QLMeasurementPatch>(3),
                    QLColorSource::deviceValues, "", {} } } },
            "CTI1 Target  \u00B7  3 patches  \u00B7  no measurements (approximate colors)  \u00B7  Argyll targen" }),
    [](const auto& info) { return std::string(info.param.name); });

// A display measured in cd/m² is shown relative to its white, and says so.
TEST(SummaryLine, AbsoluteXyzSaysItIsShownRelativeToItsWhite)
{
    // Read from a file so that the parser itself finds the values to be absolute. The summary then
    // has to say that the colours are relative to the white, or they would pass for ordinary
    // measurements.
    const QLMeasurementFile file
        = parseMeasurementFile(test::readFile(std::string(INKPEEK_TEST_DATA) + "/measurement/display-absolute-xyz.ti3"));
    EXPECT_EQ(makeSummaryLine({ QLDocument::Measurement { "m", file } }),
        "CTI3 Measurements  \u00B7  4 patches  \u00B7  absolute XYZ, relative to its white  \u00B7  inkpeek tests");
}

// A curve in unknown units and the same curve in percent. The unit is judged from the largest
// value, as the file gives no other sign of it here.
struct Scaling {
    const char* name;
    QLCurve input;
    QLCurve expected;
};

class CurveToPercent : public testing::TestWithParam<Scaling> { };

TEST_P(CurveToPercent, ScalesByTheMaximum)
{
    const QLCurve result = normalizeCurveToPercent(GetParam().input);
    // Stops on a wrong size, as the loop indexes expected by the length of result.
    ASSERT_EQ(result.size(), GetParam().expected.size());
    for (size_t i = 0; i < result.size(); ++i) {
        // NaN never equals NaN, so points expected to be NaN need a check of their own.
        if (std::isnan(GetParam().expected[i]))
            EXPECT_TRUE(std::isnan(result[i])) << i;
        else
            EXPECT_DOUBLE_EQ(result[i], GetParam().expected[i]) << i;
    }
}

// Used both as input and as expected value in the table below.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The limits belong to the lower range: a maximum of 1.5 is still a fraction and gives 150, and
// 110 is still percent and stays. 64000 is taken as 16-bit, so 32000 becomes 32000 / 655.35, about
// 48.8. Without a positive maximum nothing is scaled. A NaN after the first point is passed over,
// so 0.5 sets the scale and 0.2 becomes 20; a NaN at the start leaves the whole curve as it is.
INSTANTIATE_TEST_SUITE_P(Curves, CurveToPercent,
    testing::Values(
        Scaling { "empty", {}, {} },
        Scaling { "fractions", { 0, 0.5, 0.98 }, { 0, 50, 98 } },
        Scaling { "fraction_limit_1_5", { 0, 1.5 }, { 0, 150 } },
        Scaling { "percent", { 0, 49, 98 }, { 0, 49, 98 } },
        Scaling { "percent_limit_110", { 0, 110 }, { 0, 110 } },
        Scaling { "sixteen_bit", { 0, 32000, 64000 }, { 0, 32000 / 655.35, 64000 / 655.35 } },
        Scaling { "all_zero_unchanged", { 0, 0 }, { 0, 0 } },
        Scaling { "all_negative_unchanged", { -1, -0.5 }, { -1, -0.5 } },
        Scaling { "nan_never_the_maximum", { 0.2, nan, 0.5 }, { 20, nan, 50 } },
        Scaling { "nan_first_leaves_curve_unchanged", { nan, 0.5, 200 }, { nan, 0.5, 200 } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
