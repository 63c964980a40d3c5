/*
 * Checks reading a curve at a chosen number of evenly spaced positions, with linear interpolation
 * between its points. The table covers plain numbers with more, fewer and equally many positions;
 * the separate tests cover exact end values and Lab colours.
 */
#include "compare/Resample.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Resampling {
    const char* name;
    std::vector<double> points;
    std::size_t count;
    std::vector<double> expected;
};

class ResampleEvenly : public testing::TestWithParam<Resampling> { };

TEST_P(ResampleEvenly, ReadsBetweenNeighbours)
{
    const auto& c = GetParam();
    const auto result = resampleEvenly(std::span<const double>(c.points), c.count);
    // Stops the test on a wrong size, as the loop would otherwise index past the end of the
    // expected values.
    ASSERT_EQ(result.size(), c.expected.size());
    for (std::size_t i = 0; i < result.size(); ++i)
        EXPECT_NEAR(result[i], c.expected[i], 1e-12) << i;
}

// Position i of count falls at i·(n − 1)/(count − 1) among n points. For three points read at five
// positions, i = 3 gives 1.5, halfway between 10 and 30, hence 20.
INSTANTIATE_TEST_SUITE_P(Curves, ResampleEvenly,
    testing::Values(
        // Three points at 0, 50 and 100 %: read at 0, 25, 50, 75, 100 %.
        Resampling { "three_points_at_five_positions", { 0, 10, 30 }, 5, { 0, 5, 10, 20, 30 } },
        Resampling { "same_count_is_unchanged", { 3, 1, 4, 1, 5 }, 5, { 3, 1, 4, 1, 5 } },
        Resampling { "single_point_everywhere", { 7 }, 3, { 7, 7, 7 } },
        // Five points at 0, 25, 50, 75, 100 % read at 0, 50, 100 %.
        Resampling { "fewer_positions_pick_points", { 0, 1, 2, 3, 4 }, 3, { 0, 2, 4 } },
        Resampling { "two_points_to_four", { 0, 90 }, 4, { 0, 30, 60, 90 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResampleEvenly, EndsAreTheCurvesEndsExactly)
{
    // 0.1 is not exact in binary; the ends must still read the points, not a
    // blend that rounds differently.
    const std::vector<double> points { 0.1, 0.7, 0.3 };
    const auto result = resampleEvenly(std::span<const double>(points), 256);
    EXPECT_EQ(result.front(), 0.1);
    EXPECT_EQ(result.back(), 0.3);
}

TEST(ResampleEvenly, InterpolatesLabComponentByComponent)
{
    const std::vector<QLLab> ramp { { 0, -10, 20 }, { 100, 10, -20 } };
    // With 101 positions the index is the percentage. At 25, a is -10 + 0.25·20 = -5 and b is 20 −
    // 0.25·40 = 10.
    const auto result = resampleEvenly(std::span<const QLLab>(ramp), 101);
    ASSERT_EQ(result.size(), 101u);
    EXPECT_NEAR(result[25].L, 25, 1e-12);
    EXPECT_NEAR(result[25].a, -5, 1e-12);
    EXPECT_NEAR(result[25].b, 10, 1e-12);
}

} // namespace
