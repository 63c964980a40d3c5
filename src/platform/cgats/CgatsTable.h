#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::cgats {

// The first table of a CGATS.17 / IT8.7 text file, as the parser read it.
struct Table {
    // The file's first line ("CGATS.17", "IT8.7/2", "CTI3"); may be empty.
    std::string sheetType;
    // Keyword and value, in file order, each keyword once.
    std::vector<std::pair<std::string, std::string>> properties;
    // The DATA_FORMAT fields, in order.
    std::vector<std::string> fields;
    // One row per data set, one cell per field; absent where the file gave
    // no value.
    std::vector<std::vector<std::optional<std::string>>> rows;

    bool operator==(const Table&) const = default;
};

enum class ReadFailure {
    // The parser refused the text, or it is not one we hand to the parser.
    notCgats,
    // The text asks for more memory or work than a measurement file needs.
    tooLarge,
};

struct ReadResult {
    std::optional<Table> table;
    ReadFailure failure = ReadFailure::notCgats;
};

// Parses `text` (UTF-8) with LittleCMS. Never touches any other file, never
// writes to stderr, and keeps the parser's memory under a budget.
ReadResult readFirstTable(std::string_view text);

// The limits that keep a hostile file from making the parser slow: the
// library walks its keyword lists once per keyword and per label cell.
inline constexpr std::size_t kMaximumHeaderWords = 4096;
inline constexpr std::size_t kMaximumTables = 16;
inline constexpr std::size_t kMaximumTextBytes = 64u << 20;

} // namespace platform::cgats
