#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The first table of a CGATS / IT8 text, as lines: what the header says,
// the field list and the data rows, not yet split into cells. The rows are
// views into the text that was read, which must outlive the sheet.
struct CgatsSheet {
    // The file's first line ("CGATS.17", "ISO28178", "DCPro Target"); empty
    // when the file starts with a keyword.
    std::string sheetType;
    // Keyword and value in file order, once per occurrence.
    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<std::string> fields;
    // Each non-blank line between BEGIN_DATA and END_DATA (or the end of the
    // text), trimmed, with its line number.
    std::vector<std::pair<std::string_view, std::size_t>> rows;
    std::vector<std::string> notes;
};

enum class CgatsFailure {
    // Not the structure of a CGATS text, or a directive that we never follow.
    notCgats,
    // Past one of the limits below.
    tooLarge,
};

struct CgatsReadResult {
    std::optional<CgatsSheet> sheet;
    CgatsFailure failure = CgatsFailure::notCgats;
    // For tooLarge, the limit the text went past ("more than 2048 fields").
    std::string limit {};
};

// Reads the text leniently: line ends of any kind, undeclared keywords,
// free-text blocks and lines that do not parse (kept as notes), declared
// counts taken as hints only.
CgatsReadResult readCgatsSheet(std::string_view text);

// Whether `text` has the structure of a CGATS text: after a byte-order mark
// and blank lines any first line, then BEGIN_DATA_FORMAT, END_DATA_FORMAT
// and BEGIN_DATA as lines of their own, in that order.
bool hasCgatsStructure(std::string_view text);

// Limits that a measurement file stays far within; each keeps a hostile text
// from costing much time or memory.
inline constexpr std::size_t kMaximumCgatsBytes = 64u << 20;
inline constexpr std::size_t kMaximumLineBytes = 1u << 20;
inline constexpr std::size_t kMaximumHeaderLines = 8192;
inline constexpr std::size_t kMaximumFields = 2048;
// A field name longer than this is no name any writer gives.
inline constexpr std::size_t kMaximumFieldBytes = 256;
inline constexpr std::size_t kMaximumPatches = 250000;
inline constexpr std::size_t kMaximumNotes = 50;

// Notes a NUMBER_OF_SETS that differs from the `sets` the data has.
void noteSetCount(const CgatsSheet& sheet, std::size_t sets, std::vector<std::string>& notes);

// Adds a note unless there are kMaximumNotes already; the one past the limit
// says that more were left out.
void addNote(std::vector<std::string>& notes, std::string note);
