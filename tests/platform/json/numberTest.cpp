/*
 * Checks how JSON numbers reach integer and double fields. Each row of the table is placed in the
 * count field of a small record and must decode to the given int64 or refuse the whole record; a
 * separate test covers doubles.
 */
#include "TestRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct WholeCase {
    const char* name;
    const char* written;
    std::optional<std::int64_t> expected; // nothing: refused
};

std::ostream& operator<<(std::ostream& out, const WholeCase& c) { return out << c.written; }

class WholeNumber : public testing::TestWithParam<WholeCase> { };

TEST_P(WholeNumber, decodesOrFails)
{
    // The row's text goes in unquoted, so it can be any JSON value: "\"3\"" gives "count":"3", a
    // string, which must be refused.
    const std::string json = std::string(R"({"title":"t","count":)") + GetParam().written + "}";
    const std::optional<TestRecord> record = decodeText<TestRecord>(json);
    if (GetParam().expected) {
        // ASSERT ends the test here on a refusal, before the empty optional is dereferenced.
        ASSERT_TRUE(record);
        EXPECT_EQ(record->count, GetParam().expected);
    } else {
        EXPECT_EQ(record, std::nullopt);
    }
}

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// This value has no exact double and rounds up to 2^63, so a range check made in doubles could not
// tell it from the refused 9223372036854775808.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// A whole value written with a fraction or an exponent is the same number and
// is taken; the range is that of int64 whatever the spelling.
INSTANTIATE_TEST_SUITE_P(Forms, WholeNumber,
    testing::Values(
        WholeCase { "plain", "3", 3 },
        WholeCase { "negative", "-1", -1 },
        WholeCase { "minus_zero", "-0", 0 },
        WholeCase { "with_fraction_zero", "3.0", 3 },
        WholeCase { "with_exponent", "3e0", 3 },
        WholeCase { "exponent_makes_whole", "2.5e1", 25 },
        WholeCase { "largest", "9223372036854775807", kMax },
        WholeCase { "smallest", "-9223372036854775808", kMin },
        WholeCase { "fraction", "3.5", std::nullopt },
        WholeCase { "just_above_largest", "9223372036854775808", std::nullopt },
        WholeCase { "just_below_smallest", "-9223372036854775809", std::nullopt },
        WholeCase { "beyond_64_bits", "123456789012345678901234567890", std::nullopt },
        WholeCase { "large_double", "1e19", std::nullopt },
        WholeCase { "quoted", "\"3\"", std::nullopt },
        WholeCase { "boolean", "true", std::nullopt },
        WholeCase { "array", "[3]", std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Number, takesIntegersBeyond64BitsAsDoubles)
{
    const auto record = decodeText<TestRecord>(R"({"title":"t","values":[18446744073709551616,1e308,-1e308]})");
    ASSERT_TRUE(record);
    // The first value is 2^64, one more than an unsigned 64-bit integer holds. As a power of two
    // it is exact in a double, so comparing for equality works.
    EXPECT_EQ(*record->values, (std::vector<double> { 18446744073709551616.0, 1e308, -1e308 }));
}

} // namespace
