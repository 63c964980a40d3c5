/*
 * Checks how two lists of ink names are matched into index pairs. Each row gives both lists and
 * the full expected result, so the order of the pairs is tested along with their content.
 */
#include "compare/NamePairing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Pairing {
    const char* name;
    std::vector<std::string> a;
    std::vector<std::string> b;
    // Each pair holds an index into a, then one into b. With K first in a and second in b, the
    // pair is { 0, 1 }.
    std::vector<QLNamePair> expected;
};

class PairByName : public testing::TestWithParam<Pairing> { };

TEST_P(PairByName, PairsByNormalisedName)
{
    const auto& c = GetParam();
    EXPECT_EQ(pairByName(c.a, c.b), c.expected);
}

// Stands in for the index on the side that lacks the name.
constexpr auto none = std::nullopt;

INSTANTIATE_TEST_SUITE_P(Names, PairByName,
    testing::Values(
        Pairing { "same_order", { "K", "LK" }, { "K", "LK" }, { { 0, 0 }, { 1, 1 } } },
        Pairing { "b_in_other_order", { "K", "LK", "C" }, { "C", "K", "LK" }, { { 0, 1 }, { 1, 2 }, { 2, 0 } } },
        Pairing { "names_as_normalised", { "# K curve", "Light Black" }, { "LIGHTBLACK", "k" },
            { { 0, 1 }, { 1, 0 } } },
        // A's inks in A's order, then B's own in B's order.
        Pairing { "only_in_one_file", { "K", "LK" }, { "OR", "LK", "GR" },
            { { 0, none }, { 1, 1 }, { none, 0 }, { none, 2 } } },
        Pairing { "second_occurrence_pairs_with_second", { "K", "K" }, { "K", "C", "k" },
            { { 0, 0 }, { 1, 2 }, { none, 1 } } },
        Pairing { "a_empty", {}, { "K" }, { { none, 0 } } },
        Pairing { "both_empty", {}, {}, {} }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
