/*
 * Checks the text functions on UTF-8 strings: case mapping, trimming, two kinds of comparison,
 * validation, conversion from Latin-1 and the ASCII-only helpers. Most groups are tables whose
 * rows carry a name, an input and the expected result, and the name becomes part of the test's
 * name. Where a hand-written table can't cover enough, the natural comparison and the validation
 * are run over generated input and compared with ICU. Those sweeps count their disagreements and
 * report only the first few, so that a broken function doesn't flood the output.
 */
#include "platform/text/Text.h"

#include "platform/io/RuntimeLibrary.h"

#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using namespace platform::text;

struct Mapping {
    const char* name;
    const char* input;
    const char* lower;
    const char* upper;
};

class CaseMapping : public testing::TestWithParam<Mapping> { };

TEST_P(CaseMapping, MapsWithFullRootLocaleMappings)
{
    EXPECT_EQ(lowercased(GetParam().input), GetParam().lower);
    EXPECT_EQ(uppercased(GetParam().input), GetParam().upper);
}

INSTANTIATE_TEST_SUITE_P(Texts, CaseMapping,
    testing::Values(
        Mapping { "ascii", "Light Black 2", "light black 2", "LIGHT BLACK 2" },
        Mapping { "sharp_s_expands", "Stra\u00DFe", "stra\u00DFe", "STRASSE" },
        Mapping { "dotted_capital_i_not_turkish", "\u0130", "i\u0307", "\u0130" },
        Mapping { "dotless_i_not_turkish", "i\u0131", "i\u0131", "II" },
        Mapping { "greek_final_sigma", "\u039F\u03A3", "\u03BF\u03C2", "\u039F\u03A3" },
        Mapping { "ligature_expands", "\uFB01", "\uFB01", "FI" },
        Mapping { "empty", "", "", "" }),
    [](const auto& info) { return std::string(info.param.name); });

struct Capitalising {
    const char* name;
    const char* input;
    const char* expected;
};

class Capitalized : public testing::TestWithParam<Capitalising> { };

TEST_P(Capitalized, CapitalisesEveryWord)
{
    EXPECT_EQ(capitalized(GetParam().input), GetParam().expected);
}

// The rest of each word is lowered, not just the first letter raised: "semi-log/ISO" is one word
// and ends in "iso". Separators must come through unchanged, "\r\n" and double spaces included.
INSTANTIATE_TEST_SUITE_P(Texts, Capitalized,
    testing::Values(
        Capitalising { "lower", "linear", "Linear" },
        Capitalising { "upper", "LINEAR", "Linear" },
        Capitalising { "two_words", "gamma curve", "Gamma Curve" },
        Capitalising { "tabs_and_line_breaks_separate", "a\tb\nc\r\nd", "A\tB\nC\r\nD" },
        Capitalising { "punctuation_does_not_separate", "semi-log/ISO", "Semi-log/iso" },
        Capitalising { "runs_of_spaces_kept", "  two  spaces ", "  Two  Spaces " },
        Capitalising { "no_break_space_separates", "a\u00A0b", "A\u00A0B" },
        Capitalising { "non_ascii_word", "\u00E9CRU", "\u00C9cru" },
        Capitalising { "empty", "", "" }),
    [](const auto& info) { return std::string(info.param.name); });

// One input with two results, so each row shows which of the two classes a character belongs to.
struct Trimming {
    const char* name;
    const char* input;
    const char* spacesAndTabs;
    const char* withLineBreaks;
};

class Trimmed : public testing::TestWithParam<Trimming> { };

TEST_P(Trimmed, TrimsByClass)
{
    EXPECT_EQ(trimmed(GetParam().input, Whitespace::spacesAndTabs), GetParam().spacesAndTabs);
    EXPECT_EQ(trimmed(GetParam().input, Whitespace::spacesTabsAndLineBreaks), GetParam().withLineBreaks);
}

INSTANTIATE_TEST_SUITE_P(Texts, Trimmed,
    testing::Values(
        Trimming { "space_and_tab", " \tK\t ", "K", "K" },
        Trimming { "no_break_space_is_zs", "\u00A0K\u00A0", "K", "K" },
        Trimming { "ideographic_space_is_zs", "\u3000K\u3000", "K", "K" },
        Trimming { "line_feed_only_with_breaks", "\nK\n", "\nK\n", "K" },
        Trimming { "carriage_return_vertical_tab_form_feed", "\r\v\fK", "\r\v\fK", "K" },
        Trimming { "next_line", "K\u0085", "K\u0085", "K" },
        Trimming { "line_and_paragraph_separators", "\u2028K\u2029", "\u2028K\u2029", "K" },
        Trimming { "zero_width_space_is_not_whitespace", "\u200BK", "\u200BK", "\u200BK" },
        Trimming { "inner_whitespace_stays", " a b ", "a b", "a b" },
        Trimming { "all_whitespace", " \t ", "", "" },
        Trimming { "ill_formed_bytes_stay", "\xFF K \xFF", "\xFF K \xFF", "\xFF K \xFF" },
        // A space's bytes after a stray continuation byte, and a space cut short.
        Trimming { "space_after_stray_continuation", "K\x80\u00A0", "K\x80", "K\x80" },
        Trimming { "space_cut_short_stays", "K \xE3\x80", "K \xE3\x80", "K \xE3\x80" },
        Trimming { "four_byte_letter_before_space", "\U0001F600 ", "\U0001F600", "\U0001F600" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NaturalCompare, OrdersNamesAsAFileBrowser)
{
    std::vector<std::string> names { "LK", "lc10", "C", "LC2", "k", "Y", "LC1" };
    // The comparison is three-way, so "below zero" turns it into the strict order that std::sort
    // requires.
    std::sort(names.begin(), names.end(),
        [](const std::string& a, const std::string& b) { return naturalCompare(a, b) < 0; });
    // Case doesn't separate the names, and digits count as numbers: LC2 comes before lc10 because
    // 2 is less than 10, though '1' sorts before '2'.
    EXPECT_EQ(names, (std::vector<std::string> { "C", "k", "LC1", "LC2", "lc10", "LK", "Y" }));
}

TEST(NaturalCompare, BreaksCaseTiesConsistently)
{
    EXPECT_NE(naturalCompare("lk", "LK"), 0);
    // Swapping the arguments must flip the sign exactly; otherwise the sorted order would depend
    // on the order of the input.
    EXPECT_EQ(naturalCompare("lk", "LK"), -naturalCompare("LK", "lk"));
    EXPECT_EQ(naturalCompare("LK", "LK"), 0);
    // Canonically equivalent spellings are ordered too, by their bytes.
    EXPECT_NE(naturalCompare("\u00E9", "e\u0301"), 0);
    EXPECT_EQ(naturalCompare("\u00E9", "e\u0301"), -naturalCompare("e\u0301", "\u00E9"));
}

// Names of letters and digits are ordered without ICU; ICU's collator is the
// reference, for every pair of short names over letters of both cases and
// digits with leading zeros.
TEST(NaturalCompare, OrdersLettersAndDigitsAsTheCollator)
{
    const std::string alphabet = "aAbBzZ0129";
    std::vector<std::string> names { "" };
    // Each pass appends every character to the names of the previous length, which lie from `from`
    // up to `to`. That gives 1 + 10 + 100 + 1000 = 1111 names with the empty one. The end is fixed
    // before the loop because the vector grows inside it.
    for (size_t length = 1, from = 0; length <= 3; ++length) {
        const size_t to = names.size();
        for (size_t k = from; k < to; ++k) {
            for (char c : alphabet)
                names.push_back(names[k] + c);
        }
        from = to;
    }
    // The runs of twenty digits exceed a signed 64-bit integer and differ only in the last digit.
    // The last name is the same number as the one before it, behind a long run of zeros.
    for (const char* longer : { "LC10", "lc010", "LLK", "Lk2", "PK007", "PK7", "x12345678901234567890",
             "x12345678901234567891", "x0000000000000000000012345678901234567891" })
        names.push_back(longer);
    const auto& collate = platform::unicodeModule().collate;
    int disagreements = 0;
    for (const std::string& a : names) {
        for (const std::string& b : names) {
            const int byCollator = collate(a, b);
            // Only the sign of the collator's result counts, so it is reduced to -1, 0 or 1. Where
            // the collator finds two names equal, the order of their bytes decides, so 0 is left
            // for identical strings.
            const int expected = byCollator != 0 ? (byCollator > 0) - (byCollator < 0) : (a > b) - (a < b);
            // The counter goes up on each mismatch, but a message is added only for the first
            // five.
            if (naturalCompare(a, b) != expected && ++disagreements <= 5)
                ADD_FAILURE() << a << " against " << b << ": the collator says " << expected;
        }
    }
    EXPECT_EQ(disagreements, 0);
}

struct Ordering {
    const char* name;
    const char* a;
    const char* b;
    int expected;
};

class CodePointCompare : public testing::TestWithParam<Ordering> { };

TEST_P(CodePointCompare, ComparesNormalisedCodePoints)
{
    EXPECT_EQ(codePointCompare(GetParam().a, GetParam().b), GetParam().expected);
    // The reversed pair must give the negated result, so each row also checks the opposite order.
    EXPECT_EQ(codePointCompare(GetParam().b, GetParam().a), -GetParam().expected);
}

// Unlike the natural order, "x10" comes before "x2" here, as '1' is below '2'. The last row tells
// code points from UTF-16 units: U+1F600 is above U+FFFD, but its first surrogate, D83D, is below
// it.
INSTANTIATE_TEST_SUITE_P(Pairs, CodePointCompare,
    testing::Values(
        Ordering { "capitals_before_lower_case", "b", "a", 1 },
        Ordering { "upper_before_lower", "B", "a", -1 },
        Ordering { "digits_by_code_point", "x10", "x2", -1 },
        Ordering { "prefix_first", "a", "ab", -1 },
        Ordering { "composed_equals_decomposed", "\u00E9", "e\u0301", 0 },
        Ordering { "beyond_the_basic_plane", "\U0001F600", "\uFFFD", 1 }),
    [](const auto& info) { return std::string(info.param.name); });

// Holds a std::string, not a pointer as the other tables do, because a zero byte inside the text
// would end a C string early.
struct Bytes {
    const char* name;
    std::string bytes;
    bool valid;
};

class Utf8Validation : public testing::TestWithParam<Bytes> { };

TEST_P(Utf8Validation, TellsWellFormedUtf8)
{
    EXPECT_EQ(isValidUtf8(GetParam().bytes), GetParam().valid);
}

// The refused rows each break a different rule: C0 AF spells a slash in two bytes where one is
// enough, ED A0 80 would be the surrogate D800, and F4 90 80 80 would be 110000, one past the last
// code point. The length 3 is given for "a\0b" so that the bytes after the zero are kept.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Validation,
    testing::Values(
        Bytes { "ascii", "## QuadToneRIP K,C,M,Y\n", true },
        Bytes { "two_three_four_bytes", "\u00E9\u20AC\U0001F600", true },
        Bytes { "long_ascii_then_multibyte", std::string(40, 'a') + "\u00B7", true },
        Bytes { "latin1_byte", "\xE9", false },
        Bytes { "latin1_after_long_ascii", std::string(17, 'a') + "\xA9", false },
        Bytes { "truncated_sequence", "\xE2\x82", false },
        Bytes { "overlong_slash", "\xC0\xAF", false },
        Bytes { "surrogate", "\xED\xA0\x80", false },
        Bytes { "above_unicode", "\xF4\x90\x80\x80", false },
        Bytes { "lone_continuation", "\x80", false },
        Bytes { "nul_is_valid", std::string("a\0b", 3), true },
        Bytes { "empty", "", true }),
    [](const auto& info) { return std::string(info.param.name); });

// ICU's reading of the bytes, one code point after another.
bool icuFindsWellFormed(const std::string& bytes)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    // The loop has no step of its own because U8_NEXT moves `i` past what it has read; it sets `c`
    // negative for an ill-formed sequence.
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(data, i, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

// Every pair of bytes, and three- and four-byte sequences of the bytes at the
// edges of every range the encoding's table distinguishes, after ASCII text
// long enough to take the eight-byte path first.
TEST(Utf8Validation, AgreesWithIcuOnEverySequence)
{
    // These 25 values stand on both sides of the places where the rules change, such as 8F and 90,
    // which part the second bytes allowed after F4 from those allowed after F0. They give 15,625
    // triples and 390,625 quadruples, where all four-byte sequences would be over four billion.
    const std::vector<uint8_t> edges { 0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
        0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF };
    std::vector<std::string> sequences;
    // The counters are int because a byte would wrap from 255 to 0 and the loop would never end.
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second)
            sequences.push_back({ static_cast<char>(first), static_cast<char>(second) });
    }
    for (const uint8_t a : edges) {
        for (const uint8_t b : edges) {
            for (const uint8_t c : edges) {
                sequences.push_back({ static_cast<char>(a), static_cast<char>(b), static_cast<char>(c) });
                for (const uint8_t d : edges)
                    sequences.push_back(
                        { static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d) });
            }
        }
    }
    int disagreements = 0;
    for (const std::string& sequence : sequences) {
        // Nine letters fill one step of eight bytes and leave one over, so the sequence doesn't
        // start on a step's edge. The "z" puts a byte after the sequence, so a truncated one is
        // also tried away from the end of the text.
        for (const std::string& text : { sequence, std::string(9, 'a') + sequence + "z" }) {
            if (isValidUtf8(text) != icuFindsWellFormed(text) && ++disagreements <= 5)
                ADD_FAILURE() << "bytes " << testing::PrintToString(text);
        }
    }
    EXPECT_EQ(disagreements, 0);
}

TEST(Latin1, EveryByteIsItsCodePoint)
{
    EXPECT_EQ(latin1ToUtf8("\xE9"), "\u00E9");
    EXPECT_EQ(latin1ToUtf8("(\xA9 \xA8)"), "(\u00A9 \u00A8)");
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const std::string converted = latin1ToUtf8(all);
    EXPECT_TRUE(isValidUtf8(converted));
    // The 128 ASCII bytes stay single and the other 128 take two bytes each, 384 in all.
    EXPECT_EQ(converted.size(), 128u + 2 * 128u);
}

} // namespace

namespace {

// Format keywords and field names: only a to z change case, every other
// byte (UTF-8 included) stays as it is.
TEST(AsciiText, UpperCasesOnlyAsciiLetters)
{
    EXPECT_EQ(platform::text::asciiUppercased("sample_id nm380"), "SAMPLE_ID NM380");
    EXPECT_EQ(platform::text::asciiUppercased("stra\u00DFe \u00E9"), "STRA\u00DFE \u00E9");
    EXPECT_TRUE(platform::text::equalIgnoringAsciiCase("SampleID", "SAMPLEid"));
    // The two letters are C3 A9 and C3 89 in UTF-8; ASCII folding leaves both alone, so they stay
    // different.
    EXPECT_FALSE(platform::text::equalIgnoringAsciiCase("\u00E9", "\u00C9"));
}

// Blanks are space, tab, form feed, vertical tab and the DOS end-of-file
// mark; line breaks and no-break spaces are not.
TEST(AsciiText, BlanksAtTheEndsAndBetweenWords)
{
    EXPECT_EQ(platform::text::trimmedBlanks(" \t\f\vLAB_L 50\x1a"), "LAB_L 50");
    // The line breaks stay, and they end the trimming on either side.
    EXPECT_EQ(platform::text::trimmedBlanks("\nA\r"), "\nA\r");
    EXPECT_EQ(platform::text::trimmedBlanks(" \t "), "");
    EXPECT_EQ(platform::text::firstWord("BEGIN_ARGS\t-v"), "BEGIN_ARGS");
    // The no-break space, bytes C2 A0, belongs to the word, so the word ends at the plain space
    // after B.
    EXPECT_EQ(platform::text::firstWord("A\u00A0B C"), "A\u00A0B");
    EXPECT_EQ(platform::text::firstWord(""), "");
}

} // namespace
