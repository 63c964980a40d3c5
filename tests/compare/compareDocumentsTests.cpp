#include "compare/compareDocuments.h"

#include "color/deltaE2000.h"
#include "compare/compareWedges.h"

#include <cmath>

#include <gtest/gtest.h>

#include <string>

namespace {

// 16-bit values of one percentage point.
constexpr double percentPoint = 655.35;

QLCurve linearCurve(std::size_t points)
{
    QLCurve curve(points);
    for (std::size_t i = 0; i < points; ++i)
        curve[i] = 65535.0 * static_cast<double>(i) / static_cast<double>(points - 1);
    return curve;
}

// The 256-point linear curve with `points` added over the inputs first…last.
QLCurve raised(std::size_t first, std::size_t last, double percent)
{
    QLCurve curve = linearCurve(256);
    for (std::size_t i = first; i <= last; ++i)
        curve[i] += percent * percentPoint;
    return curve;
}

QLDocument quad(std::vector<std::string> inks, std::vector<QLCurve> curves)
{
    return { QLDocument::Quad { "curves", { std::move(inks), std::move(curves), "## QuadToneRIP K" } } };
}

QLDocument profile(std::vector<QLLab> labs) { return { QLDocument::KvrV3 { "profile", { "K" }, std::move(labs) } }; }

QLDocument vlp(std::vector<QLLab> softProof, std::optional<QLCurve> correction)
{
    return { QLDocument::Vlp { "process", "", std::move(softProof), "Soft Proof", std::move(correction) } };
}

QLDocument vrx(std::vector<std::string> channels, std::vector<QLCurve> curves, std::vector<QLLab> ramp = {},
    std::optional<QLCurve> correction = std::nullopt)
{
    return { QLDocument::Vrx { "vrx", "", std::move(channels), std::move(curves), std::move(ramp), std::move(correction) } };
}

QLDocument kvrc(std::vector<std::string> channels, std::vector<QLCurve> curves, std::vector<QLLab> ramp)
{
    return { QLDocument::Kvrc { "component", std::move(channels), std::move(curves), std::move(ramp) } };
}

QLDocument kvrV1(std::vector<QLDocument::Component> components)
{
    return { QLDocument::KvrV1 { "inks", std::move(components) } };
}

// A measurement file of patches with the given ids (none where empty) and
// colours.
QLDocument measurement(std::vector<std::string> ids, std::vector<QLLab> labs)
{
    QLMeasurementFile file;
    file.format = "CGATS.17";
    for (std::size_t i = 0; i < labs.size(); ++i) {
        QLMeasurementPatch patch;
        patch.lab = labs[i];
        if (i < ids.size() && !ids[i].empty())
            patch.id = ids[i];
        file.patches.push_back(patch);
    }
    return { QLDocument::Measurement { "chart", std::move(file) } };
}

QLComparison compared(const QLDocument& a, const QLDocument& b)
{
    auto outcome = compareDocuments(a, b);
    EXPECT_TRUE(outcome.comparison) << outcome.refusal;
    return outcome.comparison.value_or(QLComparison {});
}

// Curves with differences known by construction.
struct CurveCase {
    const char* name;
    QLCurve a;
    QLCurve b;
    double maxDifference;
    std::size_t maxInput;
    double meanAbsoluteDifference;
};

class CurveDifference : public testing::TestWithParam<CurveCase> { };

TEST_P(CurveDifference, IsBMinusAAtTheLargestMagnitude)
{
    const auto& c = GetParam();
    const auto comparison = compared(quad({ "K" }, { c.a }), quad({ "K" }, { c.b }));
    ASSERT_EQ(comparison.curves.size(), 1u);
    const auto& curve = comparison.curves[0];
    EXPECT_EQ(curve.ink, "K");
    EXPECT_FALSE(curve.onlyIn);
    EXPECT_NEAR(curve.maxDifference, c.maxDifference, 1e-9);
    EXPECT_DOUBLE_EQ(curve.at, 100.0 * static_cast<double>(c.maxInput) / 255);
    EXPECT_NEAR(curve.meanAbsoluteDifference, c.meanAbsoluteDifference, 1e-9);
    EXPECT_TRUE(comparison.colors.empty());
}

INSTANTIATE_TEST_SUITE_P(Curves, CurveDifference,
    testing::Values(
        CurveCase { "identical", linearCurve(256), linearCurve(256), 0, 0, 0 },
        // 3 points more over the 61 inputs 100…160: the first of them is the largest.
        CurveCase { "raised_by_3_over_inputs_100_to_160", linearCurve(256), raised(100, 160, 3), 3, 100, 3.0 * 61 / 256 },
        CurveCase { "lowered_by_2_over_inputs_0_to_9", linearCurve(256), raised(0, 9, -2), -2, 0, 2.0 * 10 / 256 },
        // -4 at input 20 comes before +4 at input 30: the first magnitude wins.
        CurveCase { "first_of_equal_magnitudes", linearCurve(256),
            [] {
                QLCurve c = raised(20, 20, -4);
                c[30] += 4 * percentPoint;
                return c;
            }(),
            -4, 20, 8.0 / 256 },
        // A straight line stored with 2, 11 and 256 points is the same line.
        CurveCase { "two_points_against_256", linearCurve(2), linearCurve(256), 0, 0, 0 },
        CurveCase { "eleven_points_against_two", linearCurve(11), linearCurve(2), 0, 0, 0 },
        // A's 4 points sit at the inputs 0, 85, 170 and 255; its second is
        // 10 points above B's straight line, so B − A is a tent of -10 at
        // input 85 falling to 0 at 0 and 170: Σ|d| = 10·(171 − 86).
        CurveCase { "four_points_against_two", { 0, 21845 + 10 * percentPoint, 43690, 65535 }, linearCurve(2), -10,
            85, 850.0 / 256 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurveComparison, ListsAsInksInAsOrderThenBsOwn)
{
    const auto comparison = compared(quad({ "K", "LK", "LLK" }, { linearCurve(256), linearCurve(256), linearCurve(2) }),
        quad({ "OR", "llk", "K", "GR" }, { linearCurve(2), linearCurve(9), linearCurve(256), linearCurve(4) }));
    std::vector<std::pair<std::string, std::optional<QLComparisonSide>>> listed;
    for (const auto& curve : comparison.curves)
        listed.emplace_back(curve.ink, curve.onlyIn);
    const decltype(listed) expected { { "K", std::nullopt }, { "LK", QLComparisonSide::a }, { "LLK", std::nullopt },
        { "OR", QLComparisonSide::b }, { "GR", QLComparisonSide::b } };
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(comparison.curves[1].a.size(), 256u);
    EXPECT_TRUE(comparison.curves[1].b.empty());
    EXPECT_EQ(comparison.curves[1].maxDifference, 0);
}

TEST(CurveComparison, CurvesWithoutNameOrWithOnePointTakeNoPart)
{
    // "#" normalises to nothing; the third curve has no name at all.
    const auto comparison = compared(quad({ "K", "#", "C" }, { linearCurve(256), linearCurve(256), { 5 } }),
        quad({ "K", "C" }, { linearCurve(256), linearCurve(256), linearCurve(256) }));
    ASSERT_EQ(comparison.curves.size(), 2u);
    EXPECT_EQ(comparison.curves[0].ink, "K");
    EXPECT_EQ(comparison.curves[1].ink, "C");
    EXPECT_EQ(comparison.curves[1].onlyIn, QLComparisonSide::b);
}

TEST(CurveComparison, KindsMayDifferAndCorrectionCurvesScaleToPercent)
{
    // The .vrx names its channels as files do; the .quad as QuadToneRIP does.
    auto comparison = compared(quad({ "K" }, { linearCurve(256) }), vrx({ "K curve" }, { raised(0, 255, 1) }));
    ASSERT_EQ(comparison.curves.size(), 1u);
    EXPECT_EQ(comparison.curves[0].ink, "K");
    EXPECT_NEAR(comparison.curves[0].maxDifference, 1, 1e-9);
    EXPECT_EQ(comparison.a.kind, "quad");
    EXPECT_EQ(comparison.b.kind, "vrx");

    // Fractions against percent, on the graph's scale: B is 2 points above
    // A at its second point, input 85.
    comparison = compared(vlp({}, QLCurve { 0, 1.0 / 3, 2.0 / 3, 1 }),
        vrx({}, {}, {}, QLCurve { 0, 100.0 / 3 + 2, 200.0 / 3, 100 }));
    ASSERT_EQ(comparison.curves.size(), 1u);
    EXPECT_EQ(comparison.curves[0].ink, "CORRECTION");
    EXPECT_NEAR(comparison.curves[0].maxDifference, 2, 1e-9);
    EXPECT_DOUBLE_EQ(comparison.curves[0].at, 100.0 * 85 / 255);
}

// Sharma, Wu and Dalal (2005), pairs 17 to 20 (see the colour tests).
const std::vector<QLLab> sharmaFirst { { 50, 2.5, 0 }, { 50, 2.5, 0 }, { 50, 2.5, 0 }, { 50, 2.5, 0 } };
const std::vector<QLLab> sharmaSecond { { 73, 25, -18 }, { 61, -5, 29 }, { 56, -27, -3 }, { 58, 24, 15 } };

TEST(ColorComparison, SamplesPairByIndex)
{
    const auto comparison = compared(profile(sharmaFirst), profile(sharmaSecond));
    ASSERT_EQ(comparison.colors.size(), 1u);
    const auto& set = comparison.colors[0];
    EXPECT_EQ(set.set, "samples");
    EXPECT_EQ(set.pairing, QLColorComparison::Pairing::samples);
    EXPECT_EQ(set.deltaE.size(), 4u);
    // Published: 27.1492, 22.8977, 31.9030, 19.4535.
    EXPECT_NEAR(set.meanDeltaE, (27.1492 + 22.8977 + 31.9030 + 19.4535) / 4, 1e-4);
    EXPECT_NEAR(set.maxDeltaE, 31.9030, 1e-4);
    EXPECT_EQ(set.maxAt, 2u);
    // ⌈0.95·4⌉ = 4: the largest.
    EXPECT_EQ(set.p95DeltaE, set.maxDeltaE);
    EXPECT_TRUE(comparison.curves.empty());
}

TEST(ColorComparison, PatchesPairByIdInAsOrder)
{
    // B holds A's patches in another order, one of them moved, and one patch
    // that A lacks.
    const auto comparison = compared(measurement({ "A1", "A2", "A3" }, { sharmaFirst.begin(), sharmaFirst.begin() + 3 }),
        measurement({ "A3", "Z9", "A1", "A2" }, { { 50, 2.5, 0 }, { 1, 1, 1 }, { 50, 2.5, 0 }, sharmaSecond[1] }));
    ASSERT_EQ(comparison.colors.size(), 1u);
    const auto& set = comparison.colors[0];
    EXPECT_EQ(set.set, "patches");
    EXPECT_EQ(set.pairing, QLColorComparison::Pairing::patches);
    ASSERT_EQ(set.deltaE.size(), 3u);
    EXPECT_EQ(set.deltaE[0], 0);
    EXPECT_NEAR(set.deltaE[1], 22.8977, 1e-4);
    EXPECT_EQ(set.deltaE[2], 0);
    EXPECT_EQ(set.maxAt, 1u);
}

TEST(ColorComparison, PatchesWithoutIdsPairByIndex)
{
    const auto comparison = compared(measurement({}, sharmaFirst), measurement({ "A1", "", "A3", "A4" }, sharmaSecond));
    ASSERT_EQ(comparison.colors.size(), 1u);
    EXPECT_EQ(comparison.colors[0].deltaE.size(), 4u);
    EXPECT_NEAR(comparison.colors[0].maxDeltaE, 31.9030, 1e-4);
    EXPECT_EQ(comparison.colors[0].maxAt, 2u);
}

const std::vector<QLLab> greyRamp { { 0, 0, 0 }, { 100, 0, 0 } };

TEST(ColorComparison, RampsOfEqualLengthPairStopByStop)
{
    const auto comparison = compared(kvrc({}, {}, { { 20, 0, 0 }, { 50, 2.5, 0 }, { 90, 0, 0 } }),
        vlp({ { 20, 0, 0 }, { 58, 24, 15 }, { 90, 0, 0 } }, std::nullopt));
    ASSERT_EQ(comparison.colors.size(), 1u);
    const auto& set = comparison.colors[0];
    EXPECT_EQ(set.set, "ramp");
    EXPECT_EQ(set.pairing, QLColorComparison::Pairing::stops);
    ASSERT_EQ(set.deltaE.size(), 3u);
    EXPECT_EQ(set.deltaE[0], 0);
    EXPECT_NEAR(set.deltaE[1], 19.4535, 1e-4);
    EXPECT_EQ(set.maxAt, 1u);
}

TEST(ColorComparison, RampsOfDifferentLengthsPairAtAHundredAndOnePositions)
{
    // B's middle stop sits 10 above A's straight ramp: the largest
    // difference is at position 50, and it falls off linearly either side.
    const auto comparison = compared(kvrV1({ { "K", greyRamp } }), kvrV1({ { "k", { { 0, 0, 0 }, { 60, 0, 0 }, { 100, 0, 0 } } } }));
    ASSERT_EQ(comparison.colors.size(), 1u);
    const auto& set = comparison.colors[0];
    EXPECT_EQ(set.set, "K");
    EXPECT_EQ(set.pairing, QLColorComparison::Pairing::positions);
    ASSERT_EQ(set.deltaE.size(), 101u);
    EXPECT_EQ(set.maxAt, 50u);
    EXPECT_DOUBLE_EQ(set.maxDeltaE, deltaE2000({ 50, 0, 0 }, { 60, 0, 0 }));
    EXPECT_DOUBLE_EQ(set.deltaE[25], deltaE2000({ 25, 0, 0 }, { 30, 0, 0 }));
    EXPECT_EQ(set.deltaE[0], 0);
    EXPECT_EQ(set.deltaE[100], 0);
}

TEST(ColorComparison, ComponentsPairByNameAndOthersAreLeftOut)
{
    const auto comparison = compared(kvrV1({ { "K", greyRamp }, { "Light Black", greyRamp } }),
        kvrV1({ { "C", greyRamp }, { "LIGHTBLACK", greyRamp } }));
    ASSERT_EQ(comparison.colors.size(), 1u);
    EXPECT_EQ(comparison.colors[0].set, "Light Black");
    EXPECT_EQ(comparison.colors[0].maxDeltaE, 0);
}

TEST(ColorComparison, CurvesAndRampsTogether)
{
    const auto comparison = compared(kvrc({ "K" }, { linearCurve(256) }, greyRamp),
        vrx({ "K" }, { linearCurve(256) }, greyRamp));
    EXPECT_EQ(comparison.curves.size(), 1u);
    EXPECT_EQ(comparison.colors.size(), 1u);
}

struct Refusal {
    const char* name;
    QLDocument a;
    QLDocument b;
    const char* reason;
};

class Refused : public testing::TestWithParam<Refusal> { };

TEST_P(Refused, SaysWhyBothWays)
{
    const auto& c = GetParam();
    for (const auto& [first, second] : { std::pair(&c.a, &c.b), std::pair(&c.b, &c.a) }) {
        const auto outcome = compareDocuments(*first, *second);
        EXPECT_FALSE(outcome.comparison);
        EXPECT_EQ(outcome.refusal, c.reason);
    }
}

TEST(Refused, ProfilesOfDifferentSizesGiveBothCountsInOrder)
{
    EXPECT_EQ(compareDocuments(profile(sharmaFirst), profile({ { 1, 2, 3 } })).refusal,
        "their samples differ in number (4 and 1)");
}

TEST(Refused, MeasurementsOfOtherPatchesGiveBothCountsInOrder)
{
    EXPECT_EQ(compareDocuments(measurement({ "A1" }, { { 1, 2, 3 } }), measurement({ "B1", "B2", "B3", "B4" }, sharmaFirst))
                  .refusal,
        "their patches share no id and differ in number (1 and 4)");
}

const char* const nothingAlike = "they hold no curves or colours of the same sort";
const auto anyProfile = profile(sharmaFirst);
const auto anyQuad = quad({ "K" }, { linearCurve(256) });

INSTANTIATE_TEST_SUITE_P(Pairs, Refused,
    testing::Values(
        // A profile's samples pair with nothing but another profile's.
        Refusal { "kvrV3_and_kvrV1", anyProfile, kvrV1({ { "ramp", greyRamp } }), nothingAlike },
        Refusal { "kvrV3_and_kvrc", anyProfile, kvrc({ "K" }, { linearCurve(2) }, greyRamp), nothingAlike },
        Refusal { "kvrV3_and_quad", anyProfile, anyQuad, nothingAlike },
        Refusal { "kvrV3_and_vlp", anyProfile, vlp(greyRamp, linearCurve(3)), nothingAlike },
        Refusal { "kvrV3_and_vrx", anyProfile, vrx({ "K" }, { linearCurve(2) }, greyRamp, linearCurve(2)), nothingAlike },
        // Curves and component ramps have nothing in common.
        Refusal { "quad_and_kvrV1", anyQuad, kvrV1({ { "K", greyRamp } }), nothingAlike },
        Refusal { "empty_profiles", profile({}), profile({}), nothingAlike },
        Refusal { "no_ink_in_common", anyQuad, quad({ "C", "M" }, { linearCurve(2), linearCurve(2) }),
            "they have no ink in common" },
        Refusal { "no_component_in_common", kvrV1({ { "K", greyRamp } }), kvrV1({ { "C", greyRamp } }),
            "they have no ramp in common" },
        Refusal { "single_ramp_against_components", vlp(greyRamp, std::nullopt), kvrV1({ { "C", greyRamp } }),
            "they have no ramp in common" },
        Refusal { "empty_files", quad({}, {}), vlp({}, std::nullopt), nothingAlike },
        Refusal { "measurement_and_kvrV3", measurement({}, sharmaFirst), anyProfile, nothingAlike }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A grey wedge of 5 steps, lightest first, and one of 6 steps that is up to
// 3 L* lighter in the mid-tones, 2 a* redder and 5 b* yellower: their patches
// differ in number, so only the wedges compare.
const auto wedgeA = measurement({}, { { 95, 0, 0 }, { 70, 0, 0 }, { 45, 0, 0 }, { 25, 0, 0 }, { 5, 0, 0 } });
const auto wedgeB
    = measurement({}, { { 95, 2, 5 }, { 76, 2, 5 }, { 58, 2, 5 }, { 38, 2, 5 }, { 21, 2, 5 }, { 5, 2, 5 } });

TEST(WedgeComparison, LightnessAndToneByToneBMinusA)
{
    const QLComparisonOutcome outcome = compareDocuments(wedgeA, wedgeB);
    ASSERT_TRUE(outcome.comparison) << outcome.refusal;
    EXPECT_TRUE(outcome.comparison->colors.empty());
    ASSERT_TRUE(outcome.comparison->wedge);
    const QLWedgeComparison& wedge = *outcome.comparison->wedge;
    ASSERT_EQ(wedge.tones.size(), 101u);
    EXPECT_EQ(wedge.tones.front(), 0);
    EXPECT_EQ(wedge.tones.back(), 100);
    // B's steps sit at 0, 20, … 100 %: at 20 % A reads 75 L*, B 76.
    EXPECT_NEAR(wedge.deltaL[20], 1, 1e-9);
    // From 40 to 50 % B stays 3 L* lighter; the lower tone is named.
    EXPECT_NEAR(wedge.maxDeltaL, 3, 1e-9);
    EXPECT_EQ(wedge.at, 40);
    EXPECT_NEAR(wedge.meanDeltaA, 2, 1e-9);
    EXPECT_NEAR(wedge.meanDeltaB, 5, 1e-9);
    EXPECT_EQ(wedge.a.steps.size(), 5u);
    EXPECT_EQ(wedge.b.steps.size(), 6u);
}

// B is 0.3 L* above a flat A at 10 % and at 70 %, the second time one unit
// in the last place more: rounding, not a larger change, so 10 % is named.
TEST(WedgeComparison, ALargestChangeTiesWithinRounding)
{
    QLWedge a;
    a.steps = { { 0, { 50, 0, 0 } }, { 100, { 50, 0, 0 } } };
    QLWedge b;
    for (int tone = 0; tone <= 100; tone += 10) {
        const double L = tone == 10 ? 50.3 : tone == 70 ? std::nextafter(50.3, 100.0) : 50;
        b.steps.push_back({ static_cast<double>(tone), { L, 0, 0 } });
    }
    const auto comparison = compareWedges(a, b);
    ASSERT_TRUE(comparison);
    EXPECT_EQ(comparison->at, 10);
}

// Tones are held to 0 to 100 %: steps beyond that (a wedge made by hand)
// give no more than the 101 whole percents.
TEST(WedgeComparison, TonesBeyondTheRangeAreHeldToIt)
{
    QLWedge a;
    a.steps = { { -1e300, { 95, 0, 0 } }, { 1e300, { 5, 0, 0 } } };
    QLWedge b = a;
    b.steps.back().tone = 1e8;
    const auto comparison = compareWedges(a, b);
    ASSERT_TRUE(comparison);
    EXPECT_EQ(comparison->tones.size(), 101u);
}

TEST(WedgeComparison, OnlyBetweenTwoWedges)
{
    const auto chart = measurement({}, { { 50, 60, 0 }, { 60, -40, 10 }, { 30, 0, -50 }, { 80, 5, 5 }, { 20, 0, 0 } });
    const QLComparisonOutcome outcome = compareDocuments(wedgeA, chart);
    ASSERT_TRUE(outcome.comparison);
    EXPECT_FALSE(outcome.comparison->wedge);
    EXPECT_EQ(outcome.comparison->colors.size(), 1u);
}

} // namespace
