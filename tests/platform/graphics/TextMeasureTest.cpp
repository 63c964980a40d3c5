/*
 * Checks the measuring of single lines of text, the cleaning of invalid UTF-8, and the shortening
 * of text to a width. Measurements of real fonts are compared with each other or with loose
 * bounds. truncateTail() takes its measuring function as an argument, so its exact cuts are tested
 * with a simple counter and only one test uses a real font.
 */
#include "platform/graphics/TextMeasure.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MeasureText, oneFontPointIsOneUnit)
{
    // Inter's line height is about 1.21 em; at 72 dpi a 100 pt font gives
    // a line of about 121 units, not the 168 of 96 dpi.
    const double height = lineHeight({ .size = 100 });
    EXPECT_GT(height, 100);
    EXPECT_LT(height, 130);
    // Even empty text has the full line height, so a layout does not collapse when a label is
    // empty.
    EXPECT_DOUBLE_EQ(measureText("", { .size = 100 }).height, height);
    EXPECT_DOUBLE_EQ(measureText("Hg", { .size = 100 }).height, height);
}

TEST(MeasureText, heavierWeightsAreWider)
{
    const std::string text = "Calibration";
    EXPECT_GT(measureText(text, { .size = 13, .weight = FontWeight::bold }).width,
        measureText(text, { .size = 13, .weight = FontWeight::regular }).width);
}

TEST(MeasureText, tabularDigitsHaveOneWidth)
{
    const Font tabular { .size = 20, .tabularDigits = true };
    EXPECT_NEAR(measureText("1111", tabular).width, measureText("0000", tabular).width, 1e-6);
    // The proportional digits are the control: they show that this font's "1" is narrower than its
    // "0", so the equal widths above come from the tabular setting.
    const Font proportional { .size = 20 };
    EXPECT_LT(measureText("1111", proportional).width, measureText("0000", proportional).width);
}

TEST(MeasureText, lineBreaksStayOnOneLine)
{
    const Font font;
    EXPECT_DOUBLE_EQ(measureText("a\nb\rc\u2028d", font).height, lineHeight(font));
}

TEST(SanitizedText, replacesInvalidUtf8AndNul)
{
    EXPECT_EQ(sanitizedText("ok \xC3\xA9"), "ok \xC3\xA9");
    // The length is given because a plain C string would end at the NUL. The literal is split
    // before "b", which would otherwise be read as part of the hex escape.
    EXPECT_EQ(sanitizedText(std::string_view("a\0b", 3)), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(sanitizedText("a\xFF\xFE" "b"), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
    // A cut-off sequence gives one U+FFFD for each of its bytes, not one for the whole.
    EXPECT_EQ(sanitizedText("\xE2\x82"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// One unit per code point of the text, so that cuts are easy to predict.
double codePoints(std::string_view text)
{
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). The three-byte ellipsis
    // counts as 1, and a combining accent counts as 1 of its own.
    double count = 0;
    for (const char character : text)
        count += (static_cast<unsigned char>(character) & 0xC0) != 0x80;
    return count;
}

struct TruncateCase {
    const char* name;
    std::string text;
    double width;
    std::string expected;
};

class TruncateTail : public ::testing::TestWithParam<TruncateCase> { };

TEST_P(TruncateTail, keepsTheLongestStartThatFitsWithTheEllipsis)
{
    EXPECT_EQ(truncateTail(GetParam().text, GetParam().width, codePoints), GetParam().expected);
}

// The ellipsis takes one unit of the width: 5 leaves room for "abcd", and 0.5 has no room even for
// the ellipsis, so the result is empty. With combining marks, width 3 leaves two units, but "ae"
// would part the e from its accent, so only "a" remains.
INSTANTIATE_TEST_SUITE_P(Cases, TruncateTail,
    ::testing::Values(TruncateCase { "fits", "abcdef", 6, "abcdef" },
        TruncateCase { "oneShort", "abcdef", 5, "abcd\u2026" },
        TruncateCase { "onlyTheEllipsis", "abcdef", 1, "\u2026" },
        TruncateCase { "nothingFits", "abcdef", 0.5, "" },
        TruncateCase { "emptyText", "", 0, "" },
        // "e" with a combining acute: the accent stays with its letter.
        TruncateCase { "keepsCombiningMarks", "ae\u0301e\u0301e\u0301", 3, "a\u2026" },
        TruncateCase { "invalidBytesBecomeReplacement", "ab\xFF" "cdef", 4, "ab\uFFFD\u2026" }),
    [](const ::testing::TestParamInfo<TruncateCase>& info) { return std::string(info.param.name); });

TEST(TruncateTail, withRealTextFitsTheWidth)
{
    const Font font { .size = 13 };
    auto measure = [&](std::string_view text) { return measureText(text, font).width; };
    const std::string text = "A rather long ink profile name that cannot fit";
    const std::string cut = truncateTail(text, 100, measure);
    EXPECT_LE(measure(cut), 100);
    // The lower bound catches a cut that fits only because it dropped far too much.
    EXPECT_GT(measure(cut), 80);
    EXPECT_EQ(cut.substr(cut.size() - 3), "\u2026");
}

} // namespace
} // namespace platform
