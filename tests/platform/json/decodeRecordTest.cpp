/*
 * Decodes JSON texts into TestRecord and checks the result, with the rules laid out in two tables:
 * texts that must give a certain record, and texts that must give nothing. Both tables go through
 * decodeText. The tests after them cover nesting depth, two live documents, huge pages behind a
 * long list, and the walkOnce mode, in which the text is given back during the walk; those that
 * need the document's state call parse and decodeRecord themselves.
 */
#include "TestRecords.h"

#include "platform/io/HugePageUse.h"

#include <gtest/gtest.h>

namespace {

struct AcceptedCase {
    const char* name;
    const char* json;
    TestRecord expected;
};

// GoogleTest prints a failing parameter with this operator, so the report shows the JSON text.
std::ostream& operator<<(std::ostream& out, const AcceptedCase& c) { return out << c.json; }

class DecodeRecordAccepts : public testing::TestWithParam<AcceptedCase> { };

TEST_P(DecodeRecordAccepts, givesTheRecord)
{
    // An empty optional is unequal to any record, so a refused text fails here too.
    EXPECT_EQ(decodeText<TestRecord>(GetParam().json), GetParam().expected);
}

// Absent and null both leave an optional empty, while an empty array or string counts as present.
// Keys are case-sensitive: "Number":"x" is an unknown member, not a number of the wrong type. Of
// repeated members the last one decides, even when it is null: "number":1 followed by
// "number":null ends up empty.
INSTANTIATE_TEST_SUITE_P(Rules, DecodeRecordAccepts,
    testing::Values(
        AcceptedCase { "only_required", R"({"title":"t"})", { .title = "t" } },
        AcceptedCase { "empty_title_is_present", R"({"title":""})", { .title = "" } },
        AcceptedCase { "nulls_leave_optionals_empty",
            R"({"title":"t","number":null,"count":null,"values":null,"points":null,"origin":null})", { .title = "t" } },
        AcceptedCase { "unknown_members_ignored", R"({"title":"t","Number":"x","extra":[1,{"a":null}]})",
            { .title = "t" } },
        AcceptedCase { "empty_array_is_present", R"({"title":"t","values":[]})",
            { .title = "t", .values = std::vector<double> {} } },
        AcceptedCase { "number_forms", R"({"title":"t","values":[1,1.5,1e2,-0.25E-1]})",
            { .title = "t", .values = std::vector<double> { 1, 1.5, 100, -0.025 } } },
        AcceptedCase { "escapes_resolved", R"({"title":"a\"\u00e9\n"})", { .title = "a\"\u00e9\n" } },
        AcceptedCase { "nested_record", R"({"title":"t","origin":{"x":2,"tag":null}})",
            { .title = "t", .origin = TestPoint { 2, std::nullopt } } },
        AcceptedCase { "map_entries",
            R"({"title":"t","points":{"b":{"x":1},"a":{"x":2,"tag":"q"}}})",
            { .title = "t",
                .points = std::map<std::string, TestPoint> { { "a", { 2, "q" } }, { "b", { 1, std::nullopt } } } } },
        AcceptedCase { "repeated_member_last_wins", R"({"title":"a","title":"b","number":1,"number":null})",
            { .title = "b" } },
        AcceptedCase { "repeated_map_key_last_wins", R"({"title":"t","points":{"a":{"x":1},"a":{"x":2}}})",
            { .title = "t", .points = std::map<std::string, TestPoint> { { "a", { 2, std::nullopt } } } } },
        AcceptedCase { "byte_order_mark_skipped", "\xEF\xBB\xBF{\"title\":\"t\"}", { .title = "t" } },
        AcceptedCase { "integer_beyond_64_bits_is_a_number",
            R"({"title":"t","number":-123456789012345678901234567890})",
            { .title = "t", .number = -1.2345678901234568e29 } }),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    // A view with its own length, because the UTF-16 case holds zero bytes that would cut a C
    // string short.
    std::string_view json;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.json; }

class DecodeRecordRefuses : public testing::TestWithParam<RefusedCase> { };

TEST_P(DecodeRecordRefuses, givesNothing)
{
    // Malformed text and well-formed text of the wrong shape give the same empty result here;
    // telling them apart takes the document's status.
    EXPECT_EQ(decodeText<TestRecord>(GetParam().json), std::nullopt);
}

// Null is refused for a required field, inside a list and as a map value. A repeated member does
// not excuse an earlier bad one: "number":"x" fails although "number":1 follows, and "title":null
// fails although "t" came before. 1e400 is refused because the largest double is about 1.8e308.
INSTANTIATE_TEST_SUITE_P(Rules, DecodeRecordRefuses,
    testing::Values(
        RefusedCase { "not_json", "title" },
        RefusedCase { "empty_text", "" },
        RefusedCase { "trailing_comma", R"({"title":"t",})" },
        RefusedCase { "comment", R"({"title":"t"/*c*/})" },
        RefusedCase { "single_quotes", R"({'title':"t"})" },
        RefusedCase { "two_texts", R"({"title":"t"} {})" },
        RefusedCase { "top_level_array", R"([{"title":"t"}])" },
        RefusedCase { "top_level_null", "null" },
        RefusedCase { "required_absent", R"({"number":1})" },
        RefusedCase { "required_null", R"({"title":null})" },
        RefusedCase { "required_null_once_of_two", R"({"title":"t","title":null})" },
        RefusedCase { "key_in_other_case", R"({"Title":"t"})" },
        RefusedCase { "quoted_number", R"({"title":"t","number":"1"})" },
        RefusedCase { "boolean_as_number", R"({"title":"t","number":true})" },
        RefusedCase { "number_as_text", R"({"title":5})" },
        RefusedCase { "nan_string", R"({"title":"t","number":"NaN"})" },
        RefusedCase { "lone_value_for_list", R"({"title":"t","values":1})" },
        RefusedCase { "null_in_list", R"({"title":"t","values":[1,null]})" },
        RefusedCase { "string_in_list", R"({"title":"t","values":[1,"2"]})" },
        RefusedCase { "array_for_record", R"({"title":"t","origin":[1]})" },
        RefusedCase { "nested_required_absent", R"({"title":"t","origin":{"tag":"q"}})" },
        RefusedCase { "nested_wrong_type", R"({"title":"t","origin":{"x":1,"tag":2}})" },
        RefusedCase { "map_value_null", R"({"title":"t","points":{"a":null}})" },
        RefusedCase { "map_value_not_object", R"({"title":"t","points":{"a":1}})" },
        RefusedCase { "map_not_object", R"({"title":"t","points":[]})" },
        RefusedCase { "first_of_repeated_bad", R"({"title":"t","number":"x","number":1})" },
        RefusedCase { "number_beyond_double", R"({"title":"t","number":1e400})" },
        RefusedCase { "lone_surrogate", R"({"title":"\ud800"})" },
        RefusedCase { "invalid_utf8", "{\"title\":\"\xC3\x28\"}" },
        RefusedCase { "utf16_text", std::string_view("\xFF\xFE{\0}\0", 6) },
        RefusedCase { "byte_order_mark_only", "\xEF\xBB\xBF" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeRecord, refusesNestingDeeperThanTheParserLimit)
{
    // The 2000 arrays are balanced and sit under a key the record does not know, so depth is the
    // one thing wrong with the text, and skipping an unknown member must still enforce the limit.
    std::string deep = R"({"title":"t","extra":)";
    deep += std::string(2000, '[') + std::string(2000, ']') + "}";
    EXPECT_EQ(decodeText<TestRecord>(deep), std::nullopt);
}

TEST(DecodeRecord, parsesTwoDocumentsAtOnce)
{
    // The second takes a parser of its own while the first holds the shared one.
    auto first = platform::json::Document::parse(R"({"title":"one"})");
    auto second = platform::json::Document::parse(R"({"title":"two"})");
    // Both are decoded after the second parse, so a second parse that overwrote the first
    // document's state would show up here.
    EXPECT_EQ(platform::json::decodeRecord<TestRecord>(first)->title, "one");
    EXPECT_EQ(platform::json::decodeRecord<TestRecord>(second)->title, "two");
}

} // namespace

namespace {

// A long list is filled to its end: huge pages spare it most of its page
// faults (see adviseHugePages.cpp).
TEST(DecodeRecord, aLongListGetsHugePages)
{
    if (!testing_support::hugePagesOnRequest())
        GTEST_SKIP() << "transparent huge pages are off";
    std::string json = R"({"title":"t","values":[)";
    // Two million ones and the closing 2 make 2000001 values, about 16 MB of doubles.
    for (int i = 0; i < 2000000; ++i)
        json += "1,";
    json += "2]}";
    const auto record = decodeText<TestRecord>(json);
    ASSERT_TRUE(record && record->values);
    const std::vector<double>& values = *record->values;
    ASSERT_EQ(values.size(), 2000001u);
    // The advice covers whole pages only: its part of the list is a mapping of its own.
    const std::size_t bytes = values.size() * sizeof(double);
    // The address in the middle of the list picks the mapping to measure. Asking for half the
    // bytes leaves room for the ends, which may not fill a whole huge page.
    EXPECT_GE(testing_support::memoryUse(values.data() + values.size() / 2).hugePageBytes, bytes / 2);
}

// A walk whose decoding fails at the first element still checks the rest,
// giving it back as it goes: the verdict needs no second reading.
TEST(DecodeRecord, walkOnceJudgesTheTextAfterAFailedDecode)
{
    for (const bool malformedAtEnd : { false, true }) {
        // The list takes doubles, so this string makes decoding fail at the very first element.
        std::string json = R"({"title":"t","values":["not a number",)";
        for (int i = 0; i < 1500000; ++i)
            json += "       " + std::to_string(i % 10) + ",";
        // The stray bracket comes after some 13 MB of valid text, so a check that stopped at the
        // failed element would miss it.
        json += malformedAtEnd ? "7]]}" : "7]}";
        platform::json::Document document
            = platform::json::Document::parse(json, 0, platform::json::TextUse::walkOnce);
        // Decoding fails in both rounds; the status alone separates malformed text from sound text
        // of the wrong shape.
        EXPECT_FALSE(platform::json::decodeRecord<TestRecord>(document));
        EXPECT_TRUE(document.textReleased());
        EXPECT_EQ(document.status(),
            malformedAtEnd ? platform::json::ParseStatus::malformed : platform::json::ParseStatus::ok);
    }
}

TEST(DecodeRecord, walkOnceGivesTheTextBackAndRefusesASecondWalk)
{
    std::string json = R"({"title":"t","values":[)";
    // Spaced out, so that the text spans several huge pages.
    for (int i = 0; i < 1500000; ++i)
        json += "       " + std::to_string(i % 10) + ",";
    json += "7]}";
    platform::json::Document document
        = platform::json::Document::parse(json, 0, platform::json::TextUse::walkOnce);
    const auto record = platform::json::decodeRecord<TestRecord>(document);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->values->size(), 1500001u);
    // Index 1499999 holds the loop's last digit, 1499999 % 10 = 9, and the 7 after it was appended
    // separately. Both lie at the far end of the text, so they show that giving back earlier parts
    // did not disturb what was still to be read.
    EXPECT_EQ((*record->values)[1499999], 9);
    EXPECT_EQ(record->values->back(), 7);
    EXPECT_TRUE(document.textReleased());
    // The text is gone after the first walk, so a second decode gives nothing, although the first
    // one succeeded.
    EXPECT_FALSE(platform::json::decodeRecord<TestRecord>(document));
}

} // namespace
