/*
 * Checks a fast decimal reader against std::from_chars, which serves as the reference for the
 * value. A table of named forms says which texts the reader must take whole and which it must
 * leave, and a seeded random run covers many more lengths and places of the point. Both compare
 * results through the same two helpers, bit for bit, since a nearly equal double would count as a
 * wrong reading. The reader returns the place where it stopped, so the tests judge that pointer
 * before they look at the value.
 */
#include "platform/text/readPlainDecimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

using platform::text::readPlainDecimal;

// What std::from_chars reads from the whole of `text`, a leading '+' taken
// off first as the measurement reader does; NaN where it reads less.
double fromChars(const std::string& text)
{
    // from_chars accepts a leading '-' but no '+', so "+7" is handed over as "7".
    const char* first = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* last = text.data() + text.size();
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // A number followed by other text gives NaN too, so a partial reading can't pass for
    // agreement.
    return error == std::errc {} && end == last ? value : std::nan("");
}

// The same double to the last bit, and the same sign of zero.
testing::AssertionResult sameBits(double a, double b)
{
    // Comparing with == would take -0 for 0, and the "-0" case would then prove nothing.
    if (std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " and " << b << " differ";
}

struct Case {
    const char* name;
    const char* text;
    // Read here, to the end of the text.
    bool plain;
};

class ReadPlainDecimal : public testing::TestWithParam<Case> { };

TEST_P(ReadPlainDecimal, ReadsPlainFormsAsFromCharsAndLeavesTheRest)
{
    const std::string text = GetParam().text;
    double value = 0;
    const char* end = readPlainDecimal(text.c_str(), value);
    // False both for a null result and for a stop before the end, as at the second point of
    // "1.2.3".
    const bool readWhole = end == text.c_str() + text.size();
    ASSERT_EQ(readWhole, GetParam().plain);
    if (readWhole) {
        EXPECT_TRUE(sameBits(value, fromChars(text)));
    }
}

// The limits lie in the digits taken as one integer, point left out: 9007199254740992 is read and
// the next integer is not. Leading zeros count as digits, so twenty of them with a final 1 are
// refused although the value is small.
INSTANTIATE_TEST_SUITE_P(Forms, ReadPlainDecimal,
    testing::Values(Case { "four_decimals", "0.4321", true }, Case { "percent", "45.1234", true },
        Case { "negative", "-12.5", true }, Case { "plus_sign", "+7", true }, Case { "integer", "100", true },
        Case { "point_last", "5.", true }, Case { "point_first", ".5", true }, Case { "negative_zero", "-0", true },
        Case { "negative_zero_with_decimals", "-0.0000", true },
        Case { "two_to_the_53", "9007199254740992", true },
        Case { "eighteen_decimals", "0.000000000000000001", true },
        Case { "nineteen_digits_below_two_to_the_53", "0.000000000000000123", true },
        Case { "one_past_two_to_the_53", "9007199254740993", false },
        Case { "nineteen_digits_above_two_to_the_53", "0.1234567890123456789", false },
        Case { "twenty_digits", "00000000000000000001", false }, Case { "empty", "", false },
        Case { "point_alone", ".", false }, Case { "sign_alone", "-", false }, Case { "two_signs", "+-5", false },
        Case { "exponent", "1e5", false }, Case { "exponent_with_sign", "1.5E-3", false },
        Case { "hexadecimal", "0x1A", false }, Case { "not_a_number", "nan", false },
        Case { "infinity", "inf", false }, Case { "two_points", "1.2.3", false },
        Case { "glued_word", "12abc", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadPlainDecimal, StopsAtTheFirstByteThatIsNoPartOfIt)
{
    const std::string text = "0.25 1";
    double value = 0;
    EXPECT_EQ(readPlainDecimal(text.c_str(), value), text.c_str() + 4);
    EXPECT_EQ(value, 0.25);
}

// Decimals of every length and place of the point that instruments write:
// each one of 15 digits or fewer must be read here, and every one that is
// read must be from_chars's double to the last bit.
TEST(ReadPlainDecimal, ReadsEveryShortDecimalExactlyAsFromChars)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> lengths(0, 12);
    std::uniform_int_distribution<int> digits(0, 9);
    std::uniform_int_distribution<int> signs(0, 3);
    int readHere = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string text = signs(random) == 0 ? "-" : "";
        // The remainder turns 0 to 12 into 0 to 8, so a text has at most 8 + 12 = 20 digits.
        const int whole = lengths(random) % 9;
        const int fraction = lengths(random);
        for (int d = 0; d < whole; ++d)
            text += static_cast<char>('0' + digits(random));
        if (fraction > 0 || whole == 0)
            text += '.';
        // With no digit on either side the text would be a lone point, so one digit is added:
        // whole 0 and fraction 0 give ".7", say.
        for (int d = 0; d < fraction || (whole == 0 && d == 0); ++d)
            text += static_cast<char>('0' + digits(random));
        double value = 0;
        const char* end = readPlainDecimal(text.c_str(), value);
        const int count = whole + std::max(fraction, whole == 0 ? 1 : 0);
        // The largest 15-digit integer, 999999999999999, is below two to the 53, so the reader has
        // no ground to refuse these.
        if (count <= 15) {
            ASSERT_EQ(end, text.c_str() + text.size()) << text;
        }
        if (end) {
            ASSERT_TRUE(sameBits(value, fromChars(text))) << text;
            ++readHere;
        }
    }
    // Keeps the comparison from passing on too few readings. About 91 percent of the draws have 15
    // digits or fewer, some 182,000 of the 200,000.
    EXPECT_GT(readHere, 150000);
}

} // namespace
