/*
 * Gives the decoder tests two record types, the tables that tie their members to JSON keys, and
 * decodeText, which takes a text through parse and decodeRecord in one call. TestRecord holds
 * TestPoint both directly and as a map value, so nested decoding is covered as well.
 */
#pragma once

// Small records that exercise every field kind the decoder knows.

#include "platform/json/decodeRecord.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TestPoint {
    double x = 0;
    std::optional<std::string> tag {};
    bool operator==(const TestPoint&) const = default;
};

struct TestRecord {
    std::string title {};
    std::optional<double> number {};
    std::optional<std::int64_t> count {};
    std::optional<std::vector<double>> values {};
    std::optional<std::map<std::string, TestPoint>> points {};
    std::optional<TestPoint> origin {};
    bool operator==(const TestRecord&) const = default;
};

template <>
struct platform::json::RecordFields<TestPoint> {
    static constexpr auto fields = std::tuple {
        field("x", &TestPoint::x, Presence::required),
        field("tag", &TestPoint::tag, Presence::optional),
    };
};

// This specialisation must be declared before decodeRecord is first instantiated for TestRecord. A
// member left out of the table keeps its default.
template <>
struct platform::json::RecordFields<TestRecord> {
    static constexpr auto fields = std::tuple {
        field("title", &TestRecord::title, Presence::required),
        field("number", &TestRecord::number, Presence::optional),
        field("count", &TestRecord::count, Presence::optional),
        field("values", &TestRecord::values, Presence::optional),
        field("points", &TestRecord::points, Presence::optional),
        field("origin", &TestRecord::origin, Presence::optional),
    };
};

// The record owns its strings and lists, so it outlives the document, which is destroyed on
// return.
template <class Record>
std::optional<Record> decodeText(std::string_view text)
{
    platform::json::Document document = platform::json::Document::parse(text);
    return platform::json::decodeRecord<Record>(document);
}
