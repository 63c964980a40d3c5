#include "measurement/parseMeasurementFile.h"

#include "model/QLDocumentError.h"
#include "platform/cgats/CgatsTable.h"
#include "platform/cgats/XyzToLab.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace {

using platform::cgats::Table;

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameField(std::string_view a, std::string_view b)
{
    return platform::text::equalIgnoringAsciiCase(a, b);
}

std::optional<std::size_t> columnOf(const Table& table, std::string_view field)
{
    const auto found = std::find_if(
        table.fields.begin(), table.fields.end(), [&](const std::string& name) { return sameField(name, field); });
    if (found == table.fields.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - table.fields.begin());
}

// The parser cuts long values at a fixed byte count, which can split a UTF-8
// sequence; such a tail is dropped. Text that is not UTF-8 at all was never
// handed over (the loader decodes Latin-1 first), but is mapped as Latin-1
// all the same rather than passed on broken.
std::string validText(std::string text)
{
    for (int dropped = 0; dropped < 3 && !text.empty() && !platform::text::isValidUtf8(text); ++dropped)
        text.pop_back();
    return platform::text::isValidUtf8(text) ? text : platform::text::latin1ToUtf8(text);
}

// A cell must be a number as a whole: the parser's own conversion reads
// "abc" as 0 and "12abc" as 12. The format writes numbers in digits, so
// "nan" and "inf" are text too.
double numberIn(const std::optional<std::string>& cell)
{
    if (!cell || cell->empty())
        throw QLDocumentError::notAMeasurementFile();
    const char* begin = cell->data();
    const char* end = begin + cell->size();
    if (*begin == '+')
        ++begin;
    const char* first = begin < end && *begin == '-' ? begin + 1 : begin;
    if (first == end || !((*first >= '0' && *first <= '9') || *first == '.'))
        throw QLDocumentError::notAMeasurementFile();
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc {} || result.ptr != end)
        throw QLDocumentError::notAMeasurementFile();
    return value;
}

struct Columns {
    std::array<std::size_t, 3> color {};
    bool colorIsXyz = false;
    std::optional<std::size_t> id;
    std::vector<std::size_t> device;
};

std::optional<std::array<std::size_t, 3>> columnsOf(const Table& table, std::array<std::string_view, 3> fields)
{
    std::array<std::size_t, 3> columns {};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto column = columnOf(table, fields[i]);
        if (!column)
            return std::nullopt;
        columns[i] = *column;
    }
    return columns;
}

Columns findColumns(const Table& table)
{
    Columns columns;
    if (const auto lab = columnsOf(table, { "LAB_L", "LAB_A", "LAB_B" })) {
        columns.color = *lab;
    } else if (const auto xyz = columnsOf(table, { "XYZ_X", "XYZ_Y", "XYZ_Z" })) {
        columns.color = *xyz;
        columns.colorIsXyz = true;
    } else {
        throw QLDocumentError::noMeasuredColors();
    }
    columns.id = columnOf(table, "SAMPLE_ID");
    if (!columns.id)
        columns.id = columnOf(table, "SAMPLE_NAME");
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        if (isDeviceField(table.fields[i]))
            columns.device.push_back(i);
    }
    return columns;
}

QLMeasurementPatch readPatch(const Table& table, const Columns& columns, const std::vector<std::optional<std::string>>& row)
{
    QLMeasurementPatch patch;
    if (columns.id && row[*columns.id])
        patch.id = validText(*row[*columns.id]);
    for (std::size_t column : columns.device)
        patch.device.push_back({ table.fields[column], numberIn(row[column]) });
    const double first = numberIn(row[columns.color[0]]);
    const double second = numberIn(row[columns.color[1]]);
    const double third = numberIn(row[columns.color[2]]);
    if (columns.colorIsXyz) {
        const auto lab = platform::cgats::xyzToLabD50(first, second, third);
        patch.lab = { lab.L, lab.a, lab.b };
    } else {
        patch.lab = { first, second, third };
    }
    return patch;
}

} // namespace

bool isDeviceField(std::string_view field)
{
    const auto underscore = field.find('_');
    const std::string_view prefix = field.substr(0, underscore);
    if (sameField(prefix, "GRAY") || sameField(prefix, "GREY"))
        return true;
    if (underscore == std::string_view::npos || prefix.empty())
        return false;
    // "6CLR_1": the channels of an n-colour device.
    if (prefix.size() > 3 && sameField(prefix.substr(prefix.size() - 3), "CLR")
        && std::all_of(prefix.begin(), prefix.end() - 3, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }))
        return true;
    // RGB_, CMYK_, CMY_, CMYKOG_ and their kin: a prefix of colorant letters.
    return std::all_of(prefix.begin(), prefix.end(), [](char c) {
        return std::string_view("RGBCMYKOVW").find(asciiUpper(c)) != std::string_view::npos;
    });
}

QLMeasurementFile parseMeasurementFile(std::string_view text)
{
    platform::cgats::ReadResult result = platform::cgats::readFirstTable(text);
    // A header of thousands of keywords or dozens of tables is no
    // measurement file either.
    if (!result.table)
        throw QLDocumentError::notAMeasurementFile();
    const Table& table = *result.table;
    const Columns columns = findColumns(table);

    QLMeasurementFile file;
    file.format = validText(std::string(platform::text::trimmed(table.sheetType, platform::text::Whitespace::spacesTabsAndLineBreaks)));
    if (file.format.empty())
        file.format = "CGATS";
    for (const auto& [keyword, value] : table.properties)
        file.properties.emplace_back(validText(keyword), validText(value));
    file.patches.reserve(table.rows.size());
    for (const auto& row : table.rows)
        file.patches.push_back(readPatch(table, columns, row));
    return file;
}
