/*
 * Recognises and parses a small whitespace-separated table of grey steps with L*a*b* values. Both
 * entry points walk the text through the same line iterator, skip blank lines and take the first
 * other line as the header, whose column count every later row is measured against. The recogniser
 * stops at the first data row, while the parser goes on and gathers patches and notes. The parser
 * checks the layout for itself, so it doesn't depend on the recogniser having run first.
 */
#include "measurement/PlainTable.h"

#include "measurement/CgatsRow.h"
#include "measurement/CgatsSheet.h"
#include "model/QLDocumentError.h"
#include "platform/text/Text.h"

#include <array>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::array<std::string_view, 4> kFields { "GRAY", "LAB_L", "LAB_A", "LAB_B" };

// The text's lines without their ends (LF, CR LF or CR), each with its
// number from 1, until `visit` returns false.
template<typename Visit>
void forEachLine(std::string_view text, Visit visit)
{
    // Removed before the first line is cut, as the mark would otherwise stick to the first header
    // name and the comparison would fail.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::size_t number = 1;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        if (!visit(line, number++) || end == std::string_view::npos)
            return;
        // CR LF goes as one end: in "a\r\nb" `end` is 1 and three characters are dropped, so no
        // empty line is counted between the two and the numbers in notes stay right.
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
}

std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            result.push_back(line.substr(start, i - start));
    }
    return result;
}

// How many columns a header line names: 2 or 4; none when it is no header.
std::optional<std::size_t> headerColumns(std::string_view line)
{
    const auto names = words(line);
    // Three names are refused, so a* never comes without b*.
    if (names.size() != 2 && names.size() != 4)
        return std::nullopt;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!platform::text::equalIgnoringAsciiCase(names[i], kFields[i]))
            return std::nullopt;
    }
    return names.size();
}

bool isBlank(std::string_view line) { return words(line).empty(); }

} // namespace

bool isPlainTableText(std::string_view text)
{
    std::optional<std::size_t> columns;
    bool found = false;
    forEachLine(text, [&](std::string_view line, std::size_t) {
        if (isBlank(line))
            return true;
        if (!columns) {
            columns = headerColumns(line);
            return columns.has_value();
        }
        const auto cells = words(line);
        // Stays false when no data row follows the header. A first row of the wrong length also
        // gives false here, though the parser would only leave it out.
        found = cells.size() == *columns;
        for (const auto cell : cells)
            found = found && cellNumber(cell, false).has_value();
        return false;
    });
    return found;
}

QLMeasurementFile parsePlainTable(std::string_view text)
{
    QLMeasurementFile file;
    file.format = "Plain-text";
    file.deviceFields = { "GRAY" };
    std::optional<std::size_t> columns;
    bool refused = false;
    forEachLine(text, [&](std::string_view line, std::size_t number) {
        if (isBlank(line))
            return true;
        if (!columns) {
            columns = headerColumns(line);
            refused = !columns;
            return !refused;
        }
        const auto cells = words(line);
        if (cells.size() != *columns) {
            addNote(file.notes, "line " + std::to_string(number) + ": a row of the wrong number of cells, left out");
            return true;
        }
        // Zeros stand in for a* and b* in a two-column table. Four places are enough, since the
        // header allows no more columns.
        std::array<double, 4> values {};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto value = cellNumber(cells[i], false);
            if (!value) {
                refused = true;
                return false;
            }
            values[i] = *value;
        }
        // Tested before adding, so a table of exactly the maximum gets no note.
        if (file.patches.size() == kMaximumPatches) {
            addNote(file.notes, "more rows than " + std::to_string(kMaximumPatches) + ", the rest left out");
            return false;
        }
        file.patches.push_back({ std::nullopt, { values[0] }, { values[1], values[2], values[3] } });
        return true;
    });
    if (refused || !columns || file.patches.empty())
        throw QLDocumentError::notAMeasurementFile();
    return file;
}
