/*
 * Runs linearizeQuad on wedges from a simulated printer and on wedges written by hand. onePass
 * prints a curve set, corrects it from the measured wedge, then scores the new curves on the same
 * printer beside the common method; the figure suite bounds the worst score over sets and seeds.
 * The other suites read the outcome itself: what corrected curves must keep, which warning a wedge
 * raises, and the exact refusal when no correction is made. Tests that look inside a linearization
 * first assert that there is one, and show the refusal text in most failures.
 */
#include "linearize/PrinterModel.h"
#include "linearize/linearizeQuad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using test::CurveSetShape;

// One pass through the printer model: the wedge printed and measured, the
// curves corrected from it, then printed again.
struct Pass {
    // Both departures are taken from the printer model directly, so measuring noise reaches them
    // only through the correction it led to.
    double ours = 0;
    double common = 0;
    // The largest share of an ink's peak that the new curves lose, in %.
    double oursPeakLoss = 0;
    double commonPeakLoss = 0;
};

// Pairs curves by index, so `after` needs at least as many as `before`, and none may be empty
// because the maximum is dereferenced.
double peakLoss(const QLQuadFile& before, const QLQuadFile& after)
{
    double loss = 0;
    for (std::size_t k = 0; k < before.curves.size(); ++k) {
        const double old = *std::max_element(before.curves[k].begin(), before.curves[k].end());
        const double now = *std::max_element(after.curves[k].begin(), after.curves[k].end());
        // 655.35 is one percent of 65535, so the loss is in percent of full scale: a peak going
        // from 32768 to 32000 loses 1.17. Starting from 0 means a peak that grows counts as no
        // loss.
        loss = std::max(loss, (old - now) / 655.35);
    }
    return loss;
}

// The correction sees only the curves and the wedge; the printer comes back in only to score the
// result.
Pass onePass(const CurveSetShape& shape, std::span<const double> steps, double noise, std::uint64_t seed)
{
    const QLQuadFile quad = test::makeCurveSet(shape);
    const test::SimulatedPrinter printer = test::makePrinter(shape);
    const QLWedge wedge = test::printWedge(printer, quad, steps, noise, seed);
    const QLLinearizationOutcome outcome = linearizeQuad(quad, wedge);
    EXPECT_TRUE(outcome.linearization) << outcome.refusal;
    // ASSERT macros need a void function, so the failure is recorded above and zeros are returned;
    // they cannot raise the caller's maxima, but the test has failed already.
    if (!outcome.linearization)
        return {};
    const QLQuadFile common = test::commonOnePass(quad, wedge);
    return { test::largestDeparture(printer, outcome.linearization->curves), test::largestDeparture(printer, common),
        peakLoss(quad, outcome.linearization->curves), peakLoss(quad, common) };
}

struct FigureCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores: hence 0_3 for 0.3.
    const char* name;
    std::vector<double> steps;
    double noise;
    // The largest |ΔL*| after one pass allowed over all sets and seeds.
    double allowed;
};

class OnePassOnTheTwelveSets : public testing::TestWithParam<FigureCase> { };

// Noise-free runs once per set; noisy ones over five seeds. The report
// prints both methods' worst so that a change shows its cost or gain.
TEST_P(OnePassOnTheTwelveSets, StaysWithinTheFigureAndKeepsEveryPeak)
{
    const FigureCase& c = GetParam();
    // Each maximum is kept on its own, so the four figures may come from different sets or seeds.
    Pass worst;
    const int seeds = c.noise > 0 ? 5 : 1;
    for (const CurveSetShape& shape : test::judgedCurveSets()) {
        for (int seed = 0; seed < seeds; ++seed) {
            // Every set gets the same seeds, 1000 to 1004, so a figure moves only when the code
            // does; the bounds are too tight for random seeds.
            const Pass pass = onePass(shape, c.steps, c.noise, 1000 + static_cast<std::uint64_t>(seed));
            worst.ours = std::max(worst.ours, pass.ours);
            worst.common = std::max(worst.common, pass.common);
            worst.oursPeakLoss = std::max(worst.oursPeakLoss, pass.oursPeakLoss);
            worst.commonPeakLoss = std::max(worst.commonPeakLoss, pass.commonPeakLoss);
        }
    }
    std::printf("%-26s worst |dL*| ours %.2f, common %.2f; peak lost ours %.2f %%, common %.2f %%\n", c.name,
        worst.ours, worst.common, worst.oursPeakLoss, worst.commonPeakLoss);
    // The common method is reported but not bounded; only our own figures can fail the test.
    EXPECT_LE(worst.ours, c.allowed);
    EXPECT_LE(worst.oursPeakLoss, 1.0);
}

// The bounds are what the method reaches, with a small margin, so that a
// change that loses ground shows; all are within the figures asked for
// except 51 noisy steps.
INSTANTIATE_TEST_SUITE_P(Figures, OnePassOnTheTwelveSets,
    testing::Values(FigureCase { "steps21_noise_free", test::evenSteps(21), 0, 0.72 },
        FigureCase { "steps21_noise_0_3", test::evenSteps(21), 0.3, 1.36 },
        FigureCase { "steps51_noise_free", test::evenSteps(51), 0, 0.58 },
        FigureCase { "steps51_noise_0_3", test::evenSteps(51), 0.3, 1.05 },
        FigureCase { "steps129_noise_free", test::evenSteps(129), 0, 0.45 },
        FigureCase { "steps129_noise_0_3", test::evenSteps(129), 0.3, 0.82 },
        FigureCase { "uneven_steps_noise_free", test::unevenSteps(), 0, 0.6 },
        FigureCase { "uneven_steps_noise_0_3", test::unevenSteps(), 0.3, 1.07 }),
    [](const testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

class CorrectedCurves : public testing::TestWithParam<CurveSetShape> { };

// What the driver and the curve set rely on: every ink keeps its ends, its
// largest value and its place; unused inks stay unused; one monotone remap.
TEST_P(CorrectedCurves, KeepTheInksLimitsAndOrder)
{
    const CurveSetShape& shape = GetParam();
    const QLQuadFile quad = test::makeCurveSet(shape);
    const auto printer = test::makePrinter(shape);
    const QLWedge wedge = test::printWedge(printer, quad, test::unevenSteps(), 0.3, 5);
    const auto outcome = linearizeQuad(quad, wedge);
    ASSERT_TRUE(outcome.linearization) << outcome.refusal;
    const QLLinearization& result = *outcome.linearization;
    const QLQuadFile& corrected = result.curves;
    EXPECT_EQ(corrected.inkNames, quad.inkNames);
    EXPECT_EQ(corrected.headerLine, quad.headerLine);
    // The loop indexes both sets with k, so a differing count has to stop the test here.
    ASSERT_EQ(corrected.curves.size(), quad.curves.size());
    for (std::size_t k = 0; k < quad.curves.size(); ++k) {
        const auto& old = quad.curves[k];
        const auto& now = corrected.curves[k];
        // Also guards front() and back() below, which must not be called on an empty curve.
        ASSERT_EQ(now.size(), 256u);
        for (double value : now) {
            // Values are held as doubles but must be whole numbers that fit 16 bits.
            EXPECT_EQ(value, std::round(value));
            EXPECT_GE(value, 0);
            EXPECT_LE(value, 65535);
        }
        EXPECT_EQ(now.front(), old.front()) << quad.inkNames[k];
        EXPECT_EQ(now.back(), old.back()) << quad.inkNames[k];
        // The ends must match exactly, but a remap may read to either side of the old peak, so the
        // largest value may move by one percent of full scale, up or down.
        EXPECT_NEAR(*std::max_element(now.begin(), now.end()), *std::max_element(old.begin(), old.end()), 655.35)
            << quad.inkNames[k];
        // For an ink that was all zero the tolerance above would let a little ink in, so here zero
        // must stay exactly zero.
        if (std::all_of(old.begin(), old.end(), [](double v) { return v == 0; })) {
            EXPECT_TRUE(std::all_of(now.begin(), now.end(), [](double v) { return v == 0; })) << quad.inkNames[k];
        }
    }
    ASSERT_EQ(result.correction.size(), 256u);
    EXPECT_EQ(result.correction.front(), 0);
    EXPECT_EQ(result.correction.back(), 100);
    // 256 inputs have 255 gaps between them, so an unchanged curve advances about 0.392 % per
    // input.
    const double step = 100.0 / 255;
    for (std::size_t i = 1; i < 256; ++i) {
        // Strictly greater: two inputs reading the same place would print the same patch and lose
        // a tone.
        EXPECT_GT(result.correction[i], result.correction[i - 1]) << "at input " << i;
        // The steepest allowed rise is 16 times that of an unchanged input, about 6.27 % in one
        // step; 1e-9 absorbs rounding in the subtraction.
        EXPECT_LE(result.correction[i] - result.correction[i - 1], 16 * step + 1e-9) << "at input " << i;
    }
    // The same inputs, the same result.
    EXPECT_EQ(linearizeQuad(quad, wedge).linearization, outcome.linearization);
}

INSTANTIATE_TEST_SUITE_P(TwelveSets, CorrectedCurves, testing::ValuesIn(test::judgedCurveSets()),
    [](const testing::TestParamInfo<CurveSetShape>& info) { return info.param.name; });

// Each step's last value is its L* less the straight line from the first L* at 0 % to the last L*
// at 100 %. With ends 95 and 20, the step { 40, 60 } has 65 on the line and gets −5. The list must
// not be empty, and its order decides which steps are the ends.
QLWedge wedgeOf(std::vector<std::pair<double, double>> toneAndL)
{
    QLWedge wedge;
    const double first = toneAndL.front().second;
    const double last = toneAndL.back().second;
    for (const auto& [tone, L] : toneAndL)
        wedge.steps.push_back({ tone, { L, 0, 0 }, L - (first + (last - first) * tone / 100) });
    return wedge;
}

// Four inks with two in use, so unused curves are present too. The values follow the field order
// of CurveSetShape: a field added in the middle would shift them all.
QLQuadFile twoInkSet() { return test::makeCurveSet({ "two", 4, 2, 0, 0.7, 0.55, 0.85, 1, 1, 3, 0.7 }); }

// L* falls by 4 at every 5 %, from 95 to 15, so each step is already on the line. The correction
// must then leave the curves exactly equal, not merely close.
TEST(StraightWedge, GivesTheCurvesBack)
{
    const QLQuadFile quad = twoInkSet();
    std::vector<std::pair<double, double>> steps;
    for (int i = 0; i <= 20; ++i)
        steps.emplace_back(5.0 * i, 95 - 0.8 * 5.0 * i);
    const auto outcome = linearizeQuad(quad, wedgeOf(steps));
    ASSERT_TRUE(outcome.linearization);
    EXPECT_EQ(outcome.linearization->curves, quad);
    EXPECT_NEAR(outcome.linearization->predicted.maxDeltaL, 0, 1e-9);
}

struct WarningCase {
    const char* name;
    std::vector<std::pair<double, double>> steps;
    // Compared whole with each entry, so the wording counts; other warnings may stand beside it.
    std::string warning;
};

class WedgeWarns : public testing::TestWithParam<WarningCase> { };

TEST_P(WedgeWarns, AndIsStillCorrected)
{
    const auto outcome = linearizeQuad(twoInkSet(), wedgeOf(GetParam().steps));
    ASSERT_TRUE(outcome.linearization) << outcome.refusal;
    const auto& warnings = outcome.linearization->warnings;
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), GetParam().warning), warnings.end())
        << testing::PrintToString(warnings) << " scatter " << outcome.linearization->scatterL;
}

// The numbers follow from the steps. The reversal climbs from 60 to 63, hence +3.0. The flat
// highlights drop only 0.2 by 10 %, where the line from 95 to 20 would have dropped 7.5. The
// darkest step is 15 at 90 % against 17 at the end, hence 2.0. The negative change is written with
// U+2212, which a plain hyphen would not match.
INSTANTIATE_TEST_SUITE_P(Shapes, WedgeWarns,
    testing::Values(
        WarningCase { "reversal",
            { { 0, 95 }, { 20, 80 }, { 40, 60 }, { 50, 63 }, { 60, 50 }, { 80, 35 }, { 100, 20 } },
            "the print gets lighter from 40 % to 50 % (L* +3.0); no remap of the input can straighten that" },
        WarningCase { "flat_highlights",
            { { 0, 95 }, { 2.5, 95 }, { 5, 94.9 }, { 7.5, 94.9 }, { 10, 94.8 }, { 20, 85 }, { 50, 55 }, { 100, 20 } },
            "the print hardly changes from 0 % to 10 % (L* \u22120.2); the correction is limited there" },
        WarningCase { "darkest_not_last",
            { { 0, 95 }, { 25, 70 }, { 50, 45 }, { 75, 18 }, { 90, 15 }, { 100, 17 } },
            "the darkest step is at 90 %, 2.0 L* darker than the last; the line still ends at the last" }),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    QLQuadFile quad;
    std::vector<std::pair<double, double>> steps;
    std::string refusal;
};

class LinearizeRefuses : public testing::TestWithParam<RefusalCase> { };

TEST_P(LinearizeRefuses, WithOneClause)
{
    const auto outcome = linearizeQuad(GetParam().quad, wedgeOf(GetParam().steps));
    EXPECT_FALSE(outcome.linearization);
    EXPECT_EQ(outcome.refusal, GetParam().refusal);
}

// Works on its own copy of the set and changes one point of the first ink, so that value alone can
// cause the refusal.
QLQuadFile withValue(QLQuadFile quad, double value)
{
    quad.curves[0][100] = value;
    return quad;
}

// Keeps names and curve lengths and clears only the values, so the set is still well formed.
QLQuadFile withoutInk(QLQuadFile quad)
{
    for (auto& curve : quad.curves)
        std::fill(curve.begin(), curve.end(), 0.0);
    return quad;
}

// The fewest steps accepted, falling steadily from 0 to 100 %: a refusal with these must come from
// the curves.
const std::vector<std::pair<double, double>> fiveSteps { { 0, 95 }, { 25, 70 }, { 50, 50 }, { 75, 33 }, { 100, 20 } };

// Each case breaks one rule and keeps the others; the four steps, for instance, still run from 0
// to 100 % and darken throughout. NaN has its own case because it compares false with both limits,
// so a check for values below 0 or above 65535 would let it pass.
INSTANTIATE_TEST_SUITE_P(Inputs, LinearizeRefuses,
    testing::Values(
        RefusalCase { "four_steps", twoInkSet(), { { 0, 95 }, { 30, 70 }, { 60, 40 }, { 100, 20 } },
            "the wedge has 4 steps; at least 5 are needed" },
        RefusalCase { "wedge_short_of_full_ink", twoInkSet(),
            { { 0, 95 }, { 20, 80 }, { 40, 60 }, { 60, 45 }, { 80, 30 } },
            "the wedge runs from 0 % to 80 %; a correction needs 0 to 100 %" },
        RefusalCase { "last_step_lighter_than_paper", twoInkSet(),
            { { 0, 20 }, { 25, 33 }, { 50, 50 }, { 75, 70 }, { 100, 95 } },
            "the wedge's last step is not darker than its paper" },
        RefusalCase { "lightness_beyond_any_paper", twoInkSet(),
            { { 0, 1e300 }, { 25, 70 }, { 50, 50 }, { 75, 33 }, { 100, 20 } }, "the wedge holds L* values outside 0 to 110" },
        RefusalCase { "curves_without_ink", withoutInk(twoInkSet()), fiveSteps, "the curves print no ink" },
        RefusalCase { "value_past_full_scale", withValue(twoInkSet(), 70000), fiveSteps,
            "the curves hold values outside 0 to 65535" },
        RefusalCase { "value_not_a_number", withValue(twoInkSet(), std::nan("")), fiveSteps,
            "the curves hold values outside 0 to 65535" }),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

} // namespace
