/*
 * Checks how loaded KVR and VRX data become ordered, named ink data. The KVR tests fill a
 * component map by hand and compare either the names, through namesOf, or whole components. The
 * VRX cases share one test that compares the complete result; curveList and groups build the two
 * sources a profile can hold, a flat curve list and named input groups, and several cases settle
 * which one is used.
 */
#include "loading/extractKVRComponents.h"
#include "loading/extractVRXChannelCurves.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Curves = std::vector<std::vector<double>>;
using Names = std::vector<std::string>;

std::vector<std::string> namesOf(const std::vector<QLDocument::Component>& components)
{
    std::vector<std::string> names;
    for (const auto& component : components)
        names.push_back(component.name);
    return names;
}

TEST(ExtractKVRComponents, putsTheBlacksFirstThenNaturalOrder)
{
    // The map sorts its keys by character code and forgets the order of insertion, so the expected
    // order must come from the extraction.
    std::map<std::string, QLKVRComponentJSON> map;
    for (const char* name : { "LK", "k", "KY", "C", "LC2", "LC10", "km", "c2", "C10" })
        map[name] = {};
    // Case is ignored and digits count as numbers, so c2 precedes C10. LK comes last: only names
    // that begin with K count as blacks.
    EXPECT_EQ(namesOf(extractKVRComponents(map)), (Names { "k", "km", "KY", "C", "c2", "C10", "LC2", "LC10", "LK" }));
}

TEST(ExtractKVRComponents, breaksTiesBetweenNamesThatUpperCaseAlike)
{
    std::map<std::string, QLKVRComponentJSON> map { { "K", {} }, { "k", {} }, { "b", {} }, { "B", {} } };
    const Names names = namesOf(extractKVRComponents(map));
    // Stops here on a wrong count, since the iterators below reach two places in.
    ASSERT_EQ(names.size(), 4u);
    // Either way round, as the natural order settles it.
    EXPECT_THAT(Names(names.begin(), names.begin() + 2), testing::UnorderedElementsAre("K", "k"));
    EXPECT_THAT(Names(names.begin() + 2, names.end()), testing::UnorderedElementsAre("B", "b"));
}

TEST(ExtractKVRComponents, buildsRampsFromRowsOfThreeOrMore)
{
    QLKVRComponentJSON k;
    // Rows with fewer than three values are skipped and a fourth value is cut off, so two of the
    // four rows remain. LK has no rows but keeps its place with an empty ramp.
    k.lab = Curves { { 50, 0, 0 }, { 60, 1 }, {}, { 70, 2, 3, 4 } };
    const auto components = extractKVRComponents({ { "K", k }, { "LK", {} } });
    const std::vector<QLDocument::Component> expected {
        { "K", { { 50, 0, 0 }, { 70, 2, 3 } } },
        { "LK", {} },
    };
    EXPECT_EQ(components, expected);
    EXPECT_TRUE(extractKVRComponents({}).empty());
}

struct VRXCase {
    const char* name;
    const char* description;
    QLVRXJSON profile;
    QLVRXChannels expected;
};

// GoogleTest finds this by argument lookup and prints the description for a failing case instead
// of the object's bytes.
std::ostream& operator<<(std::ostream& out, const VRXCase& c) { return out << c.description; }

class ExtractVRXChannelCurves : public testing::TestWithParam<VRXCase> { };

TEST_P(ExtractVRXChannelCurves, ordersNamesAndFilters)
{
    EXPECT_EQ(extractVRXChannelCurves(GetParam().profile), GetParam().expected);
}

QLVRXJSON curveList(Curves curves, Names inks, std::optional<QLVRXJSON::Inputs> inputs = std::nullopt)
{
    QLVRXJSON profile;
    profile.quadCurves = std::move(curves);
    profile.inkList = std::move(inks);
    profile.inputs = std::move(inputs);
    return profile;
}

QLVRXJSON groups(QLVRXJSON::Inputs inputs)
{
    QLVRXJSON profile;
    profile.inputs = std::move(inputs);
    return profile;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Its curve g shows whether the groups were read: one case must ignore it, another must return it.
const QLVRXJSON::Inputs kSomeGroups { { "Gray", { { "g", { 1 } } } } };

// A list with matching counts is final even if no curve has ink; empty or unequal lists give way
// to the groups. Inkless curves are dropped from a list but kept from a group, as Cyan's zeros
// show. Gray leads with bare names and other groups prefix theirs; lower-case gray counts as
// unlisted and follows the known ones. Code-point order puts c10 before c2, because 1 sorts before
// 2.
INSTANTIATE_TEST_SUITE_P(Profiles, ExtractVRXChannelCurves,
    testing::Values(
        VRXCase { "curve_list_drops_inkless_curves", "K C M Y with C all zero, one all negative, one empty",
            curveList({ { 0, 5 }, { 0, 0 }, { 0, 1 }, { -1, -2 }, {} }, { "K", "C", "M", "Y", "LK" }),
            { { "K", "M" }, { { 0, 5 }, { 0, 1 } } } },
        VRXCase { "curve_list_nan_is_no_ink", "a NaN is not above 0",
            curveList({ { kNaN, 0 }, { 0, 0.5 } }, { "K", "C" }), { { "C" }, { { 0, 0.5 } } } },
        VRXCase { "curve_list_names_normalised", "# K curve and lc",
            curveList({ { 1 }, { 1 } }, { "# K curve", "lc" }), { { "K", "LC" }, { { 1 }, { 1 } } } },
        VRXCase { "curve_list_all_zero_ignores_inputs", "every curve zero, inputs present",
            curveList({ { 0 }, { 0 } }, { "K", "C" }, kSomeGroups), {} },
        VRXCase { "unequal_lengths_use_groups", "four curves, three names, no inputs",
            curveList({ { 1 }, { 1 }, { 1 }, { 1 } }, { "K", "C", "M" }), {} },
        VRXCase { "empty_lists_use_groups", "quadCurves and inkList empty",
            curveList({}, {}, kSomeGroups), { { "g" }, { { 1 } } } },
        VRXCase { "groups_in_order", "Alpha, Black, Gray with b and a, gray, Yellow",
            groups({ { "Alpha", { { "z", { 5 } }, { "y", { 6 } } } }, { "Black", { { "x", { 3 } } } },
                { "Gray", { { "b", { 2 } }, { "a", { 1 } } } }, { "gray", { { "q", { 7 } } } },
                { "Yellow", {} }, { "Cyan", { { "c", { 0, 0 } } } } }),
            { { "a", "b", "Black: x", "Cyan: c", "Alpha: y", "Alpha: z", "gray: q" },
                { { 1 }, { 2 }, { 3 }, { 0, 0 }, { 6 }, { 5 }, { 7 } } } },
        VRXCase { "groups_by_code_point", "unlisted groups and curves in code-point order, not natural",
            groups({ { "b", { { "c10", { 1 } }, { "c2", { 2 } }, { "C3", { 3 } } } }, { "B", { { "\u00E9", { 4 } } } } }),
            { { "B: \u00E9", "b: C3", "b: c10", "b: c2" }, { { 4 }, { 3 }, { 1 }, { 2 } } } },
        VRXCase { "nothing", "no curves, no names, no inputs", QLVRXJSON {}, {} }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
