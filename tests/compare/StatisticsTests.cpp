/*
 * Checks the figures that sum up a list of differences: the 95th percentile, the position of the
 * largest value and the means. The cases centre on what decides a result when values tie, differ
 * only by rounding or are NaN.
 */
#include "compare/Statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Gives n down to 1, so the value at rank k is k itself and an expected value can be read as a
// rank.
std::vector<double> oneTo(int n)
{
    std::vector<double> values(static_cast<std::size_t>(n));
    std::iota(values.rbegin(), values.rend(), 1.0); // descending: the order must not matter
    return values;
}

struct Percentile {
    const char* name;
    std::vector<double> values;
    double expected;
};

class NearestRank : public testing::TestWithParam<Percentile> { };

TEST_P(NearestRank, TakesTheValueAtRankCeil95PercentOfN)
{
    // Exact equality holds because nearest rank picks one of the values and does not interpolate.
    EXPECT_EQ(nearestRank95thPercentile(GetParam().values), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ranks, NearestRank,
    testing::Values(
        Percentile { "one_value", { 4.5 }, 4.5 },
        // ⌈0.95·20⌉ = 19; ⌈0.95·21⌉ = ⌈19.95⌉ = 20; ⌈0.95·100⌉ = 95.
        Percentile { "twenty_values_rank_19", oneTo(20), 19 },
        Percentile { "twenty_one_values_rank_20", oneTo(21), 20 },
        Percentile { "hundred_values_rank_95", oneTo(100), 95 },
        Percentile { "two_values_take_the_larger", { 2, 1 }, 2 },
        // NaN sorts after every number.
        Percentile { "nan_sorts_last", { nan, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19 }, 19 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Largest, FirstOfEqualMagnitudesWinsWhateverItsSign)
{
    const std::vector<double> values { 1, -3, 3, -3 };
    // The magnitudes are 1, 3, 3, 3, so index 1 comes first; by signed value the first 3 is at
    // index 2.
    EXPECT_EQ(indexOfLargestMagnitude(values), 1u);
    EXPECT_EQ(indexOfLargest(values), 2u);
}

TEST(Largest, RoundingNoiseDoesNotMakeALaterValueLarger)
{
    // A gain of 1e-12 counts as a tie and the earlier index stays, while 1e-6 counts as larger.
    const std::vector<double> values { 3, 3 + 1e-12, 3 + 1e-6 };
    EXPECT_EQ(indexOfLargest(std::span(values).first(2)), 0u);
    EXPECT_EQ(indexOfLargest(values), 2u);
}

TEST(Largest, NanNeverWins)
{
    // The leading NaN matters: a search that started from it and compared with > would never move
    // on.
    const std::vector<double> values { nan, 2, nan, 5, nan };
    EXPECT_EQ(indexOfLargestMagnitude(values), 3u);
    EXPECT_EQ(indexOfLargest(values), 3u);
    const std::vector<double> allNan { nan, nan };
    // With nothing but NaN the result is still a valid index, the first.
    EXPECT_EQ(indexOfLargest(allNan), 0u);
}

TEST(Means, OfValuesAndOfMagnitudes)
{
    const std::vector<double> values { -2, 4, -6, 0 };
    EXPECT_EQ(mean(values), -1);
    EXPECT_EQ(meanAbsolute(values), 3);
}

} // namespace
