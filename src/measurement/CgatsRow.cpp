/*
 * Splits a row of text into cells and turns cells into numbers or text. splitRow tries blanks
 * before tabs, because a run of blanks cannot show an empty cell but two tabs can. The cells are
 * views into the row, so its text must outlive them. They keep their quotes until cellNumber or
 * cellText takes them off. countCells uses the same walk as the first attempt, so the two agree on
 * where a cell ends.
 */
#include "measurement/CgatsRow.h"

#include "platform/text/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

using platform::text::isBlank;

// The end of a quoted cell that starts at `start`: past its closing quote,
// or the row's end when the quote is never closed.
std::size_t quotedEnd(std::string_view row, std::size_t start)
{
    for (std::size_t i = start + 1; i < row.size(); ++i) {
        if (row[i] != '"')
            continue;
        // A doubled quote is content, so both are stepped over: "a""b" is one cell of six
        // characters.
        if (i + 1 < row.size() && row[i + 1] == '"') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return row.size();
}

// Calls cell(text) for each cell between blanks until it returns false.
template <class Cell>
void forEachCell(std::string_view row, Cell&& cell)
{
    std::size_t i = 0;
    while (i < row.size()) {
        while (i < row.size() && isBlank(row[i]))
            ++i;
        if (i == row.size())
            break;
        std::size_t end = i;
        if (row[i] == '"') {
            end = quotedEnd(row, i);
        } else {
            while (end < row.size() && !isBlank(row[end]))
                ++end;
        }
        if (!cell(row.substr(i, end - i)))
            return;
        // No blank is needed after a closing quote: "a"b gives two cells, "a" and b.
        i = end;
    }
}

bool splitOnBlanks(std::string_view row, std::size_t count, std::vector<std::string_view>& cells)
{
    bool tooMany = false;
    forEachCell(row, [&](std::string_view cell) {
        // One cell beyond `count` settles the failure; the assignment records it and the false
        // result stops the walk.
        if (cells.size() == count)
            return !(tooMany = true);
        cells.push_back(cell);
        return true;
    });
    return !tooMany && cells.size() == count;
}

bool splitOnTabs(std::string_view row, std::size_t count, std::vector<std::string_view>& cells)
{
    std::size_t start = 0;
    while (true) {
        if (cells.size() == count)
            return false;
        const std::size_t tab = row.find('\t', start);
        std::string_view cell = row.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        while (!cell.empty() && cell.front() == ' ')
            cell.remove_prefix(1);
        while (!cell.empty() && cell.back() == ' ')
            cell.remove_suffix(1);
        // Empty cells are kept: 1, tab, tab, 3 gives three cells here but two when split on
        // blanks.
        cells.push_back(cell);
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    return cells.size() == count;
}

std::string_view unquoted(std::string_view cell)
{
    if (!cell.empty() && cell.front() == '"') {
        cell.remove_prefix(1);
        if (!cell.empty() && cell.back() == '"')
            cell.remove_suffix(1);
    }
    return cell;
}

} // namespace

std::size_t countCells(std::string_view row)
{
    std::size_t count = 0;
    // The count is above 0 after the increment, so the walk runs to the row's end.
    forEachCell(row, [&](std::string_view) { return ++count > 0; });
    return count;
}

bool splitRow(std::string_view row, std::size_t count, std::vector<std::string_view>& cells)
{
    cells.clear();
    if (splitOnBlanks(row, count, cells))
        return true;
    // The failed attempt may have left cells behind.
    cells.clear();
    return row.find('\t') != std::string_view::npos && splitOnTabs(row, count, cells);
}

std::optional<double> cellNumber(std::string_view cell, bool decimalComma)
{
    cell = unquoted(cell);
    std::array<char, 64> buffer;
    if (decimalComma && cell.find(',') != std::string_view::npos) {
        // A longer cell is refused, not cut, as a cut number would have another value.
        if (cell.size() > buffer.size())
            return std::nullopt;
        std::replace_copy(cell.begin(), cell.end(), buffer.begin(), ',', '.');
        cell = std::string_view(buffer.data(), cell.size());
    }
    const char* begin = cell.data();
    const char* end = begin + cell.size();
    // std::from_chars takes a minus sign but no plus, so the plus is stepped over here.
    const bool plus = begin < end && *begin == '+';
    begin += plus;
    // One sign at most: "+-5" is no number.
    const char* first = !plus && begin < end && *begin == '-' ? begin + 1 : begin;
    // std::from_chars would accept "nan" and "inf", so a digit or point must come first; "-.5"
    // passes.
    if (first == end || !((*first >= '0' && *first <= '9') || *first == '.'))
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    // Stopping short of the end means trailing characters, as in "1.2.3", which parses only up to
    // "1.2".
    if (result.ec != std::errc {} || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string cellText(std::string_view cell)
{
    if (cell.empty() || cell.front() != '"')
        return std::string(cell);
    std::string text;
    for (std::size_t i = 1; i < cell.size(); ++i) {
        if (cell[i] == '"') {
            if (i + 1 < cell.size() && cell[i + 1] == '"') {
                text += '"';
                ++i;
                continue;
            }
            // Whatever follows the closing quote is left out.
            break;
        }
        text += cell[i];
    }
    return text;
}
