// Which texts a walk calls well-formed, against the parser's own tree
// builder as the judge: the two must agree on every text of the public
// parsing corpus and on the edges below, where a walk that reads values one
// by one could otherwise let a fault in an unread corner pass. The one
// deliberate difference: integers beyond 64 bits are numbers (the tree
// builder refuses them), so the judge reads those as doubles.

#include "widenLongIntegers.h"

#include "platform/json/JsonDocument.h"

#include <simdjson.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::json::Document;
using platform::json::ParseStatus;
using platform::json::Value;

bool judge(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    simdjson::dom::parser parser;
    simdjson::error_code error = parser.parse(text.data(), text.size()).error();
    if (error == simdjson::NUMBER_ERROR) {
        const std::string widened = platform::json::widenLongIntegers(text);
        if (widened.size() != text.size())
            error = parser.parse(widened).error();
    }
    return error == simdjson::SUCCESS;
}

// Where a walk's decoding gives up: a failed decode leaves the rest of the
// text to the walk, which must reach the same verdict on it.
enum class GiveUp {
    never,
    // The root refused unread.
    atRoot,
    // The first element or member value refused unread.
    atFirstValue,
    // The first element or member value read whole, then refused.
    afterFirstValue,
};

bool decodeUntil(Value root, GiveUp giveUp)
{
    if (giveUp == GiveUp::never) {
        root.skip();
        return true;
    }
    if (giveUp == GiveUp::atRoot)
        return false;
    bool visited = false;
    const auto visit = [giveUp, &visited](Value value) {
        visited = true;
        if (giveUp == GiveUp::afterFirstValue)
            value.skip();
        return false;
    };
    // An empty container has nothing to give up at.
    if (root.forEachElement([&visit](Value value) { return visit(value); }))
        return true;
    return !visited && root.forEachMember([&visit](std::string_view, Value value) { return visit(value); });
}

// Whether a walk whose decoding reads nothing itself, only checks, and gives
// up where told finds the text well-formed.
bool walkFinds(std::string_view text, GiveUp giveUp = GiveUp::never)
{
    Document document = Document::parse(text);
    const bool walked = document.walk([giveUp](Value root) { return decodeUntil(root, giveUp); });
    // A text of one scalar decodes to nothing yet may be well-formed.
    return walked || document.status() == ParseStatus::ok;
}

constexpr GiveUp kEveryGiveUp[] = { GiveUp::never, GiveUp::atRoot, GiveUp::atFirstValue, GiveUp::afterFirstValue };

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

TEST(WellFormedness, agreesWithTheTreeBuilderOnTheParsingCorpus)
{
    const fs::path corpus = INKPEEK_SOURCE_DIR "/../shared/corpus/jsontestsuite/test_parsing";
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<fs::path> files(fs::directory_iterator(corpus), fs::directory_iterator {});
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        const std::string text = readAll(file);
        for (const GiveUp giveUp : kEveryGiveUp)
            EXPECT_EQ(walkFinds(text, giveUp), judge(text)) << file.filename() << " " << static_cast<int>(giveUp);
    }
}

struct EdgeCase {
    const char* name;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const EdgeCase& c) { return out << c.text.substr(0, 80); }

class WellFormednessEdge : public testing::TestWithParam<EdgeCase> { };

TEST_P(WellFormednessEdge, agreesWithTheTreeBuilder)
{
    for (const GiveUp giveUp : kEveryGiveUp)
        EXPECT_EQ(walkFinds(GetParam().text, giveUp), judge(GetParam().text)) << static_cast<int>(giveUp);
}

std::string nested(int depth, char open, char close, const std::string& inner = "")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open == '{' ? std::string("{\"k\":") : std::string(1, open);
    text += inner.empty() ? (open == '{' ? "1" : "") : inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

INSTANTIATE_TEST_SUITE_P(Edges, WellFormednessEdge,
    testing::Values(
        EdgeCase { "arrays_at_the_depth_limit", nested(1024, '[', ']') },
        EdgeCase { "arrays_beyond_the_depth_limit", nested(1025, '[', ']') },
        EdgeCase { "objects_at_the_depth_limit", nested(1024, '{', '}') },
        EdgeCase { "objects_beyond_the_depth_limit", nested(1025, '{', '}') },
        EdgeCase { "objects_just_within_the_depth_limit", nested(1023, '{', '}') },
        EdgeCase { "value_at_the_depth_limit", nested(1024, '[', ']', "1") },
        EdgeCase { "value_just_within_the_depth_limit", nested(1023, '[', ']', "1") },
        EdgeCase { "empty_object_at_the_depth_limit", nested(1023, '[', ']', "{}") },
        EdgeCase { "empty_object_beyond_the_depth_limit", nested(1024, '[', ']', "{}") },
        EdgeCase { "deep_inside_a_member", "{\"a\":1,\"b\":" + nested(1023, '[', ']') + "}" },
        EdgeCase { "too_deep_inside_a_member", "{\"a\":1,\"b\":" + nested(1024, '[', ']') + "}" },
        EdgeCase { "escaped_key", R"({"ti\u0074le":1})" },
        EdgeCase { "key_with_bad_escape", R"({"a\x":1})" },
        EdgeCase { "key_with_lone_surrogate", R"({"\ud800":1})" },
        EdgeCase { "value_with_lone_surrogate", R"({"a":["\udc00"]})" },
        EdgeCase { "missing_comma_deep", R"({"a":{"b":[1 2]}})" },
        EdgeCase { "missing_colon", R"({"a" 1})" },
        EdgeCase { "trailing_comma_in_member", R"({"a":{"b":1,}})" },
        EdgeCase { "bad_literal_deep", R"({"a":[tru]})" },
        EdgeCase { "null_misspelt", R"({"a":nul})" },
        EdgeCase { "number_with_trailing_letter", R"({"a":1.5x})" },
        EdgeCase { "lone_minus", R"({"a":-})" },
        EdgeCase { "leading_zero", R"({"a":01})" },
        EdgeCase { "number_beyond_double", R"({"a":1e400})" },
        EdgeCase { "integer_beyond_64_bits", R"({"a":123456789012345678901234567890})" },
        EdgeCase { "negative_integer_beyond_64_bits", R"([-123456789012345678901234567890])" },
        EdgeCase { "two_objects", R"({} {})" },
        EdgeCase { "object_then_scalar", R"({} 1)" },
        EdgeCase { "scalar_then_scalar", "1 2" },
        EdgeCase { "scalar_root_string", R"("a")" },
        EdgeCase { "scalar_root_with_trailing_letter", "12a" },
        EdgeCase { "byte_order_mark_before_object", "\xEF\xBB\xBF{}" },
        EdgeCase { "whitespace_only", " \n" },
        EdgeCase { "control_character_in_string", std::string("{\"a\":\"x\x01y\"}") },
        EdgeCase { "invalid_utf8_in_unread_member", "{\"a\":\"\xC3\x28\"}" },
        EdgeCase { "unclosed_string", R"({"a":"b})" },
        EdgeCase { "unclosed_array", R"({"a":[1,2})" },
        EdgeCase { "extra_closing", R"({"a":[1]]})" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
