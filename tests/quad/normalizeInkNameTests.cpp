/*
 * Pins how a marker line becomes a bare ink name: hashes and plain spaces go, letters are
 * lower-cased, and one "curve" at the end is dropped in whatever case it is written.
 */
#include "quad/normalizeInkName.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    const char* input;
    const char* expected;
};

class NormalizeInkName : public testing::TestWithParam<Case> { };

TEST_P(NormalizeInkName, Normalizes)
{
    EXPECT_EQ(normalizeInkName(GetParam().input), GetParam().expected);
}

// "## K Curve: 1" keeps its "curve" because the text does not end there, giving "kcurve:1".
// KCurveCurve loses only the last one. Tabs and no-break spaces survive, so a caller must trim
// them.
INSTANTIATE_TEST_SUITE_P(Names, NormalizeInkName,
    testing::Values(
        Case { "marker_line", "# K curve", "k" },
        Case { "title_case_curve", "# LLK Curve", "llk" },
        Case { "no_space", "#MK", "mk" },
        Case { "curve_not_at_end", "## K Curve: 1", "kcurve:1" },
        Case { "only_curve", "# curve", "" },
        Case { "only_hash", "#", "" },
        Case { "curve_dropped_once", "KCurveCurve", "kcurve" },
        Case { "tab_stays", "#\tK curve", "\tk" },
        Case { "no_break_space_stays", "K\u00A0curve", "k\u00A0" },
        Case { "full_unicode_lowercase", "\u00C9CRU", "\u00E9cru" },
        Case { "kelvin_sign_lowercases_to_k", "\u212A", "k" },
        Case { "empty", "", "" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
