#include "color/Contrast.h"

#include <gtest/gtest.h>

#include <string>

using platform::Color;

namespace {

struct RatioCase {
    std::string name;
    Color a;
    Color b;
    double ratio;
};

class ContrastRatio : public testing::TestWithParam<RatioCase> { };

// Reference ratios as WCAG 2 tools print them (two decimals): the extremes,
// the grey that just passes 4.5:1 on white, and pure primaries.
TEST_P(ContrastRatio, matchesTheWcagFormula)
{
    EXPECT_NEAR(contrastRatio(GetParam().a, GetParam().b), GetParam().ratio, 0.005);
    EXPECT_DOUBLE_EQ(contrastRatio(GetParam().a, GetParam().b), contrastRatio(GetParam().b, GetParam().a));
}

constexpr double byte(int value) { return value / 255.0; }

INSTANTIATE_TEST_SUITE_P(Pairs, ContrastRatio,
    testing::Values(RatioCase { "black_on_white", { 0, 0, 0, 1 }, { 1, 1, 1, 1 }, 21 },
        RatioCase { "same_colour", { 0.3, 0.6, 0.9, 1 }, { 0.3, 0.6, 0.9, 1 }, 1 },
        RatioCase { "grey_767676_on_white", { byte(0x76), byte(0x76), byte(0x76), 1 }, { 1, 1, 1, 1 }, 4.54 },
        RatioCase { "red_on_white", { 1, 0, 0, 1 }, { 1, 1, 1, 1 }, 4.00 },
        RatioCase { "blue_on_black", { 0, 0, 1, 1 }, { 0, 0, 0, 1 }, 2.44 },
        RatioCase { "yellow_on_white", { 1, 1, 0, 1 }, { 1, 1, 1, 1 }, 1.07 }),
    [](const auto& info) { return info.param.name; });

TEST(RelativeLuminance, runsFromBlackToWhite)
{
    EXPECT_DOUBLE_EQ(relativeLuminance({ 0, 0, 0, 1 }), 0);
    EXPECT_NEAR(relativeLuminance({ 1, 1, 1, 1 }), 1, 1e-12);
    // The linear segment near black: 0.04 / 12.92.
    EXPECT_NEAR(relativeLuminance({ 0.04, 0.04, 0.04, 1 }), 0.04 / 12.92, 1e-12);
}

// A sweep over colours and the two plot backgrounds: the tone reaches the
// ratio with the least mixing, or mixes all the way when it cannot.
TEST(ToneWithContrast, reachesTheRatioWithTheLeastMix)
{
    const Color backgrounds[] = { { 1, 1, 1, 1 }, { byte(0x1E), byte(0x1E), byte(0x1E), 1 } };
    for (const Color& background : backgrounds) {
        for (double r = 0; r <= 1; r += 0.25) {
            for (double g = 0; g <= 1; g += 0.25) {
                for (double b = 0; b <= 1; b += 0.25) {
                    const Color color { r, g, b, 1 };
                    const Color tone = toneWithContrast(color, background, 4.5);
                    if (contrastRatio(color, background) >= 4.5) {
                        EXPECT_EQ(tone, color);
                        continue;
                    }
                    EXPECT_GE(contrastRatio(tone, background), 4.5) << r << " " << g << " " << b;
                    EXPECT_LT(contrastRatio(tone, background), 4.51) << r << " " << g << " " << b;
                }
            }
        }
    }
}

TEST(ToneWithContrast, mixesTowardTheFartherEnd)
{
    // Yellow on white darkens to an olive; black on a dark grey lightens to a grey.
    const Color olive = toneWithContrast({ 1, 1, 0, 1 }, { 1, 1, 1, 1 }, 3);
    EXPECT_EQ(olive.red, olive.green);
    EXPECT_LT(olive.red, 1);
    EXPECT_EQ(olive.blue, 0);
    const Color grey = toneWithContrast({ 0, 0, 0, 1 }, { byte(0x1E), byte(0x1E), byte(0x1E), 1 }, 3);
    EXPECT_EQ(grey.red, grey.green);
    EXPECT_EQ(grey.green, grey.blue);
    EXPECT_GT(grey.red, byte(0x1E));
}

} // namespace
