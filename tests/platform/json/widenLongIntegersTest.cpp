/*
 * Runs widenLongIntegers over a table of texts and compares the complete output, so an unwanted
 * change elsewhere in a text fails too. Each WidenCase becomes one test, named by its first
 * member. The limits come in pairs, the last value that fits and the first that does not:
 * 18446744073709551615 stays, 18446744073709551616 gains "e0".
 */
#include "widenLongIntegers.h"

#include <gtest/gtest.h>

namespace {

// `name` ends up in the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct WidenCase {
    const char* name;
    const char* text;
    const char* expected;
};

// GoogleTest prints a failing parameter through this, so the report shows the input text instead
// of raw pointers.
std::ostream& operator<<(std::ostream& out, const WidenCase& c) { return out << c.text; }

class WidenLongIntegers : public testing::TestWithParam<WidenCase> { };

TEST_P(WidenLongIntegers, marksOnlyIntegersBeyond64Bits)
{
    EXPECT_EQ(platform::json::widenLongIntegers(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WidenLongIntegers,
    testing::Values(
        WidenCase { "uint64_max_kept", "[18446744073709551615]", "[18446744073709551615]" },
        WidenCase { "uint64_max_plus_one", "[18446744073709551616]", "[18446744073709551616e0]" },
        WidenCase { "int64_min_kept", "[-9223372036854775808]", "[-9223372036854775808]" },
        WidenCase { "int64_min_minus_one", "[-9223372036854775809]", "[-9223372036854775809e0]" },
        WidenCase { "fraction_kept", "[123456789012345678901.5]", "[123456789012345678901.5]" },
        WidenCase { "inside_string_kept", R"(["123456789012345678901","\"123456789012345678901"])",
            R"(["123456789012345678901","\"123456789012345678901"])" },
        WidenCase { "member_value", R"({"a":123456789012345678901})", R"({"a":123456789012345678901e0})" },
        // A leading zero stays: the text stays malformed.
        WidenCase { "leading_zero", "[0123456789012345678901]", "[0123456789012345678901e0]" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
