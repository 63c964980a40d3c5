#include "color/deltaE2000.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The 34 pairs of G. Sharma, W. Wu and E. N. Dalal, "The CIEDE2000
// color-difference formula: implementation notes, supplementary test data,
// and mathematical observations", Color Research & Application 30(1), 2005,
// Table 1. They are chosen to exercise every branch: hue angles on either
// side of 0/360 degrees, mean hues across the 180 degree jump, near-neutral
// colours. ΔE00 is published to four decimals, hence the tolerance of 5e-5
// plus the float noise of a double evaluation.
struct SharmaPair {
    int number;
    QLLab first;
    QLLab second;
    double deltaE;
};

constexpr SharmaPair sharmaPairs[] = {
    { 1, { 50, 2.6772, -79.7751 }, { 50, 0, -82.7485 }, 2.0425 },
    { 2, { 50, 3.1571, -77.2803 }, { 50, 0, -82.7485 }, 2.8615 },
    { 3, { 50, 2.8361, -74.0200 }, { 50, 0, -82.7485 }, 3.4412 },
    { 4, { 50, -1.3802, -84.2814 }, { 50, 0, -82.7485 }, 1.0000 },
    { 5, { 50, -1.1848, -84.8006 }, { 50, 0, -82.7485 }, 1.0000 },
    { 6, { 50, -0.9009, -85.5211 }, { 50, 0, -82.7485 }, 1.0000 },
    { 7, { 50, 0, 0 }, { 50, -1, 2 }, 2.3669 },
    { 8, { 50, -1, 2 }, { 50, 0, 0 }, 2.3669 },
    { 9, { 50, 2.4900, -0.0010 }, { 50, -2.4900, 0.0009 }, 7.1792 },
    { 10, { 50, 2.4900, -0.0010 }, { 50, -2.4900, 0.0010 }, 7.1792 },
    { 11, { 50, 2.4900, -0.0010 }, { 50, -2.4900, 0.0011 }, 7.2195 },
    { 12, { 50, 2.4900, -0.0010 }, { 50, -2.4900, 0.0012 }, 7.2195 },
    { 13, { 50, -0.0010, 2.4900 }, { 50, 0.0009, -2.4900 }, 4.8045 },
    { 14, { 50, -0.0010, 2.4900 }, { 50, 0.0010, -2.4900 }, 4.8045 },
    { 15, { 50, -0.0010, 2.4900 }, { 50, 0.0011, -2.4900 }, 4.7461 },
    { 16, { 50, 2.5, 0 }, { 50, 0, -2.5 }, 4.3065 },
    { 17, { 50, 2.5, 0 }, { 73, 25, -18 }, 27.1492 },
    { 18, { 50, 2.5, 0 }, { 61, -5, 29 }, 22.8977 },
    { 19, { 50, 2.5, 0 }, { 56, -27, -3 }, 31.9030 },
    { 20, { 50, 2.5, 0 }, { 58, 24, 15 }, 19.4535 },
    { 21, { 50, 2.5, 0 }, { 50, 3.1736, 0.5854 }, 1.0000 },
    { 22, { 50, 2.5, 0 }, { 50, 3.2972, 0 }, 1.0000 },
    { 23, { 50, 2.5, 0 }, { 50, 1.8634, 0.5757 }, 1.0000 },
    { 24, { 50, 2.5, 0 }, { 50, 3.2592, 0.3350 }, 1.0000 },
    { 25, { 60.2574, -34.0099, 36.2677 }, { 60.4626, -34.1751, 39.4387 }, 1.2644 },
    { 26, { 63.0109, -31.0961, -5.8663 }, { 62.8187, -29.7946, -4.0864 }, 1.2630 },
    { 27, { 61.2901, 3.7196, -5.3901 }, { 61.4292, 2.2480, -4.9620 }, 1.8731 },
    { 28, { 35.0831, -44.1164, 3.7933 }, { 35.0232, -40.0716, 1.5901 }, 1.8645 },
    { 29, { 22.7233, 20.0904, -46.6940 }, { 23.0331, 14.9730, -42.5619 }, 2.0373 },
    { 30, { 36.4612, 47.8580, 18.3852 }, { 36.2715, 50.5065, 21.2231 }, 1.4146 },
    { 31, { 90.8027, -2.0831, 1.4410 }, { 91.1528, -1.6435, 0.0447 }, 1.4441 },
    { 32, { 90.9257, -0.5406, -0.9208 }, { 88.6381, -0.8985, -0.7239 }, 1.5381 },
    { 33, { 6.7747, -0.2908, -2.4247 }, { 5.8714, -0.0985, -2.2286 }, 0.6377 },
    { 34, { 2.0776, 0.0795, -1.1350 }, { 0.9033, -0.0636, -0.5514 }, 0.9082 },
};

class DeltaE2000 : public testing::TestWithParam<SharmaPair> { };

TEST_P(DeltaE2000, MatchesPublishedTestData)
{
    const auto& pair = GetParam();
    EXPECT_NEAR(deltaE2000(pair.first, pair.second), pair.deltaE, 5.01e-5);
    // The formula is symmetric; the published pairs test it one way only.
    EXPECT_NEAR(deltaE2000(pair.second, pair.first), pair.deltaE, 5.01e-5);
}

INSTANTIATE_TEST_SUITE_P(SharmaWuDalal2005, DeltaE2000, testing::ValuesIn(sharmaPairs),
    [](const auto& info) { return "pair_" + std::to_string(info.param.number); });

TEST(DeltaE2000, IsZeroForEqualColours)
{
    EXPECT_EQ(deltaE2000({ 41.5, -12.25, 30 }, { 41.5, -12.25, 30 }), 0.0);
}

} // namespace
