#include "color/labToDisplayColor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Expected values: an independent evaluation of the same equations (D50 Lab
// through the fixed matrix to sRGB, clamped) in double precision, rounded to
// four decimals; 1e-3 covers that rounding and nothing more.
struct Conversion {
    const char* name;
    double L, a, b;
    double red, green, blue;
};

class LabToDisplayColor : public testing::TestWithParam<Conversion> { };

TEST_P(LabToDisplayColor, ConvertsToClampedSRGB)
{
    const auto& c = GetParam();
    const auto color = labToDisplayColor(c.L, c.a, c.b, 1.0);
    EXPECT_NEAR(color.red, c.red, 1e-3);
    EXPECT_NEAR(color.green, c.green, 1e-3);
    EXPECT_NEAR(color.blue, c.blue, 1e-3);
    EXPECT_EQ(color.alpha, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Samples, LabToDisplayColor,
    testing::Values(
        Conversion { "black", 0, 0, 0, 0, 0, 0 },
        // The red channel's linear value is slightly above 1: clamped.
        Conversion { "white_clamps_red", 100, 0, 0, 1, 1, 1 },
        Conversion { "middle_grey", 50, 0, 0, 0.4663, 0.4663, 0.4663 },
        Conversion { "magenta_clamps_green", 50, 80, 0, 0.9054, 0, 0.4826 },
        Conversion { "blue_clamps_red_and_blue", 50, 0, -80, 0, 0.4892, 1 },
        // At or below L 8 luminance comes from the linear segment.
        Conversion { "dark_uses_linear_segment", 5, 0, 0, 0.0660, 0.0660, 0.0660 },
        Conversion { "far_out_of_gamut", 150, -200, 200, 0, 1, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabToDisplayColor, ReferenceValuesToFullPrecision)
{
    // Computed by hand from the formula for L 50, a 0, b 0:
    // yr = (66/116)^3, X = 0.9642 yr, Y = yr, Z = 0.8249 yr.
    const double fy = 66.0 / 116;
    const double yr = fy * fy * fy;
    const double linearRed = 3.134187 * 0.9642 * yr - 1.617209 * yr - 0.490694 * 0.8249 * yr;
    const double expectedRed = 1.055 * std::pow(linearRed, 1 / 2.4) - 0.055;
    EXPECT_NEAR(labToDisplayColor(50, 0, 0, 1).red, expectedRed, 1e-12);
}

TEST(LabToDisplayColor, AlphaPassesThrough)
{
    const auto opaque = labToDisplayColor(60, 10, -20, 1.0);
    const auto translucent = labToDisplayColor(60, 10, -20, 0.5);
    EXPECT_EQ(translucent.alpha, 0.5);
    EXPECT_EQ(translucent.red, opaque.red);
    EXPECT_EQ(translucent.green, opaque.green);
    EXPECT_EQ(translucent.blue, opaque.blue);
    EXPECT_EQ(labToDisplayColor(60, 10, -20, 1.7).alpha, 1.7);
}

TEST(LabToDisplayColor, StaysInRangeOverAGrid)
{
    for (double L = -20; L <= 140; L += 5)
        for (double a = -160; a <= 160; a += 20)
            for (double b = -160; b <= 160; b += 20) {
                const auto color = labToDisplayColor(L, a, b, 1);
                for (double channel : { color.red, color.green, color.blue }) {
                    ASSERT_GE(channel, 0.0) << L << " " << a << " " << b;
                    ASSERT_LE(channel, 1.0) << L << " " << a << " " << b;
                }
            }
}

} // namespace
