/*
 * Tests parseCNumber, which turns a whole text into a double or gives an empty optional. One table
 * lists texts it reads and their exact values, another lists texts it refuses. Two further tests
 * cover what the tables cannot show: the sign of zero and independence from the process locale.
 */
#include "quad/CNumber.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

struct Accepted {
    const char* name;
    const char* text;
    double expected;
};

class CNumberAccepts : public testing::TestWithParam<Accepted> { };

TEST_P(CNumberAccepts, ReadsTheWholeText)
{
    const auto value = parseCNumber(GetParam().text);
    // Stops here on a refused text, since the lines below dereference the optional.
    ASSERT_TRUE(value.has_value());
    // NaN is unequal even to itself, so EXPECT_EQ could never pass for it.
    if (std::isnan(GetParam().expected)) {
        EXPECT_TRUE(std::isnan(*value));
    } else {
        // The comparison is exact on purpose: a result one rounding step away from the compiler's
        // own literal fails.
        EXPECT_EQ(*value, GetParam().expected);
    }
}

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Values out of range are still accepted: 1e999 becomes infinity and 1e-999 becomes 0. In a
// hexadecimal float the exponent is a power of two, so 0x1p4 is 1 * 16.
INSTANTIATE_TEST_SUITE_P(Numbers, CNumberAccepts,
    testing::Values(
        Accepted { "integer", "65535", 65535 },
        Accepted { "negative", "-12", -12 },
        Accepted { "plus_sign", "+7", 7 },
        Accepted { "fraction", "12.5", 12.5 },
        Accepted { "leading_dot", ".5", 0.5 },
        Accepted { "trailing_dot", "5.", 5 },
        Accepted { "exponent", "1e2", 100 },
        Accepted { "signed_exponent", "2.5E-1", 0.25 },
        Accepted { "correctly_rounded", "0.1", 0.1 },
        Accepted { "hexadecimal_float", "0x1p4", 16 },
        Accepted { "hexadecimal_integer", "0xFF", 255 },
        Accepted { "plus_hexadecimal", "+0x10", 16 },
        Accepted { "infinity_short", "inf", infinity },
        Accepted { "infinity_long_mixed_case", "-Infinity", -infinity },
        Accepted { "nan", "nan", nan },
        Accepted { "nan_with_payload", "NAN(123)", nan },
        Accepted { "overflow_is_infinity", "1e999", infinity },
        Accepted { "underflow_is_zero", "1e-999", 0 },
        Accepted { "fifteen_digits", "123456789012.345", 123456789012.345 },
        Accepted { "more_digits_than_a_double_holds", "12345678901234567890", 12345678901234567890.0 },
        Accepted { "seventeen_significant_digits", "0.30000000000000004", 0.30000000000000004 }),
    [](const auto& info) { return std::string(info.param.name); });

struct Refused {
    const char* name;
    const char* text;
};

class CNumberRefuses : public testing::TestWithParam<Refused> { };

TEST_P(CNumberRefuses, RefusesText)
{
    EXPECT_FALSE(parseCNumber(GetParam().text).has_value());
}

// A readable start is not enough: 12abc is refused although it begins with 12. Spaces and the
// end-of-file byte are refused too, so a caller that allows them around a number must strip them
// first.
INSTANTIATE_TEST_SUITE_P(Texts, CNumberRefuses,
    testing::Values(
        Refused { "empty", "" },
        Refused { "thousands_comma", "1,000" },
        Refused { "decimal_comma", "1,5" },
        Refused { "inner_space", "1 000" },
        Refused { "leading_space", " 1" },
        Refused { "trailing_letters", "12abc" },
        Refused { "lone_sign", "-" },
        Refused { "lone_dot", "." },
        Refused { "double_sign", "+-1" },
        Refused { "two_plus_signs", "++1" },
        Refused { "exponent_without_digits", "1e" },
        Refused { "spreadsheet_error", "#DIV/0!" },
        Refused { "infinity_misspelt", "infinit" },
        Refused { "nan_unclosed", "nan(" },
        Refused { "dos_end_of_file", "0\x1a" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CNumber, KeepsTheSignOfZero)
{
    // -0 == 0 holds, so the table's comparison would miss a lost sign; signbit sees it.
    EXPECT_TRUE(std::signbit(*parseCNumber("-0")));
    EXPECT_FALSE(std::signbit(*parseCNumber("+0.0")));
}

TEST(CNumber, IgnoresTheProcessLocale)
{
    // A locale with a decimal comma must not change what a value line means.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null and changes nothing when a locale is not installed, so the second
    // name is tried before the test is skipped.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    EXPECT_EQ(parseCNumber("12.5"), 12.5);
    EXPECT_EQ(parseCNumber("0x1.8p1"), 3.0);
    EXPECT_FALSE(parseCNumber("12,5").has_value());
    // The locale belongs to the whole process and would leak into later tests. The checks above do
    // not stop the test when they fail, so this line is still reached.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

} // namespace
