/*
 * Pins the exact text treeListing gives for a small view tree, then tests number formatting and
 * string quoting alone, with edge cases the listing does not reach. The listing test runs a real
 * layout first, so its numbers depend on pinning, stacking and rounding together.
 */
#include "platform/view/TreeListing.h"

#include "platform/view/Label.h"
#include "platform/view/StackView.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TreeListing, listsEveryViewWithItsFrameInTheRootAndLabelTexts)
{
    View root({ 0, 0, 200, 100 });
    auto& stack = root.addChild(std::make_unique<StackView>());
    stack.pinToParent({ .top = 16, .left = 18, .bottom = 16, .right = 18 });
    stack.setAlignment(StackView::Alignment::fill);
    // 22.125 is exact in binary and needs a third decimal, so rounding shows: the label prints
    // 22.13, and the view below starts at 16 + 22.125 + 8 = 46.125, printed as 46.13.
    stack.addArrangedSubview(std::make_unique<Label>("Say \"hi\"\n")).setFixedHeight(22.125);
    stack.addArrangedSubview(std::make_unique<View>()).setVerticalHuggingPriority(1);
    root.layout();
    EXPECT_EQ(treeListing(root),
        "View 0,0,200,100\n"
        "  StackView 18,16,164,68\n"
        "    Label 18,16,164,22.13 \"Say \\\"hi\\\"\\n\"\n"
        "    View 18,46.13,164,37.88\n");
}

struct CoordinateCase {
    const char* name;
    double value;
    const char* expected;
};

class FormatCoordinate : public ::testing::TestWithParam<CoordinateCase> { };

TEST_P(FormatCoordinate, atMostTwoDecimals)
{
    EXPECT_EQ(formatCoordinate(GetParam().value), GetParam().expected);
}

// A value that rounds to zero from below must lose its minus sign, and 1e20 is too large for a
// 64-bit integer, so formatting cannot go through one.
INSTANTIATE_TEST_SUITE_P(Cases, FormatCoordinate,
    ::testing::Values(CoordinateCase { "whole", 724, "724" }, CoordinateCase { "oneDecimal", 12.5, "12.5" },
        CoordinateCase { "rounded", 1.0 / 3, "0.33" }, CoordinateCase { "roundsUp", 2.999, "3" },
        CoordinateCase { "negative", -3.25, "-3.25" }, CoordinateCase { "negativeZero", -0.001, "0" },
        CoordinateCase { "zero", 0, "0" }, CoordinateCase { "huge", 1e20, "100000000000000000000" }),
    [](const ::testing::TestParamInfo<CoordinateCase>& info) { return std::string(info.param.name); });

TEST(JsonQuoted, escapesWhatJsonRequiresAndKeepsUnicode)
{
    EXPECT_EQ(jsonQuoted("plain"), "\"plain\"");
    EXPECT_EQ(jsonQuoted("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(jsonQuoted("\t\r\n\x01\x1F"), "\"\\t\\r\\n\\u0001\\u001f\"");
    EXPECT_EQ(jsonQuoted("K \xC2\xB7 LK"), "\"K \xC2\xB7 LK\"");
    // The byte FF cannot occur in UTF-8, so it becomes the replacement character U+FFFD, while the
    // valid middle dot above passes unescaped.
    EXPECT_EQ(jsonQuoted("bad\xFF"), "\"bad\xEF\xBF\xBD\"");
}

} // namespace
} // namespace platform
