#include "platform/cgats/CgatsTable.h"

#include "platform/cgats/LittleCms.h"
#include "platform/cgats/LittleCmsContext.h"
#include "platform/text/Text.h"

#include <lcms2.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>

namespace platform::cgats {

namespace {

// The parser copies the text and keeps every token as a string of its own,
// with pointers and list nodes beside them: a few times the text in all.
constexpr std::size_t kBudgetBase = 16u << 20;
constexpr std::size_t kBudgetPerByte = 12;

// The most data sets and fields a table may declare, as the parser itself
// allows them.
constexpr long kMaximumCount = 0x7ffe;

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool containsIgnoringCase(std::string_view text, std::string_view word)
{
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
               [](char x, char y) { return asciiUpper(x) == asciiUpper(y); })
        != text.end();
}

std::string_view trimmedLine(std::string_view line)
{
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

std::size_t wordCount(std::string_view line)
{
    std::size_t count = 0;
    bool inWord = false;
    for (char c : line) {
        const bool blank = c == ' ' || c == '\t' || c == '\r';
        count += !blank && !inWord;
        inWord = !blank;
    }
    return count;
}

// What the parser must never be given. It follows an include directive to
// any path, blocking on a pipe or reading a file that is not the one asked
// about; it stops at a NUL byte and would silently drop the rest; and it
// walks its keyword list for every keyword it meets, so a header of a
// million keywords costs it hours. The count errs towards counting too much:
// a data section begins only at a line that holds nothing but BEGIN_DATA
// (the parser wants a line break right after it) and ends at the first line
// that mentions END_DATA.
std::optional<ReadFailure> screen(std::string_view text)
{
    if (text.size() > kMaximumTextBytes)
        return ReadFailure::tooLarge;
    if (text.find('\0') != std::string_view::npos || containsIgnoringCase(text, ".include")
        || containsIgnoringCase(text, "$include"))
        return ReadFailure::notCgats;

    std::size_t headerWords = 0;
    std::size_t tables = 0;
    bool inData = false;
    bool firstLine = true;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (inData) {
            inData = !containsIgnoringCase(line, "END_DATA");
            continue;
        }
        if (!firstLine && platform::text::equalIgnoringAsciiCase(trimmedLine(line), "BEGIN_DATA")) {
            inData = true;
            if (++tables > kMaximumTables)
                return ReadFailure::tooLarge;
            continue;
        }
        firstLine = false;
        headerWords += wordCount(line);
        if (headerWords > kMaximumHeaderWords)
            return ReadFailure::tooLarge;
    }
    return std::nullopt;
}

struct HandleFree {
    void operator()(void* handle) const { littleCms().cmsIT8Free(handle); }
};
using Handle = std::unique_ptr<void, HandleFree>;

std::optional<long> countProperty(cmsHANDLE handle, const char* keyword)
{
    const char* value = littleCms().cmsIT8GetProperty(handle, keyword);
    if (!value)
        return std::nullopt;
    const std::string_view text(value);
    long count = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), count);
    if (result.ec != std::errc {} || result.ptr != text.data() + text.size() || count < 0 || count > kMaximumCount)
        return std::nullopt;
    return count;
}

std::optional<Table> extract(cmsHANDLE handle)
{
    Table table;
    table.sheetType = littleCms().cmsIT8GetSheetType(handle);

    char** names = nullptr;
    const cmsUInt32Number propertyCount = littleCms().cmsIT8EnumProperties(handle, &names);
    for (cmsUInt32Number i = 0; names && i < propertyCount; ++i) {
        const std::string name = names[i] ? names[i] : "";
        // A keyword of name-value pairs (WEIGHTING_FUNCTION) is listed once
        // a pair, and its plain value is that of the first pair. The library
        // names only the first pair's name however many there are, so that
        // pair is all it lets us show.
        const auto known = std::find_if(table.properties.begin(), table.properties.end(),
            [&](const auto& property) { return property.first == name; });
        if (known != table.properties.end()) {
            const char** subkeys = nullptr;
            if (littleCms().cmsIT8EnumPropertyMulti(handle, name.c_str(), &subkeys) > 0 && subkeys && subkeys[0]) {
                const char* value = littleCms().cmsIT8GetPropertyMulti(handle, name.c_str(), subkeys[0]);
                known->second = std::string(subkeys[0]) + "," + (value ? value : "");
            }
            continue;
        }
        const char* value = littleCms().cmsIT8GetProperty(handle, name.c_str());
        table.properties.emplace_back(name, value ? value : "");
    }

    char** fields = nullptr;
    const int fieldCount = littleCms().cmsIT8EnumDataFormat(handle, &fields);
    const std::optional<long> setCount = countProperty(handle, "NUMBER_OF_SETS");
    // Without a data format or a count of sets there is no table to read.
    if (!fields || fieldCount <= 0 || !setCount)
        return std::nullopt;
    for (int i = 0; i < fieldCount; ++i) {
        if (!fields[i])
            return std::nullopt;
        table.fields.emplace_back(fields[i]);
    }

    table.rows.reserve(static_cast<std::size_t>(*setCount));
    for (int row = 0; row < *setCount; ++row) {
        auto& cells = table.rows.emplace_back();
        cells.reserve(table.fields.size());
        for (int column = 0; column < fieldCount; ++column) {
            const char* cell = littleCms().cmsIT8GetDataRowCol(handle, row, column);
            cells.push_back(cell ? std::optional<std::string>(cell) : std::nullopt);
        }
    }
    return table;
}

std::string_view withoutLeadingBlankLines(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto lineStart = text.find_last_of("\r\n", first);
    return text.substr(lineStart == std::string_view::npos ? 0 : lineStart + 1);
}

} // namespace

ReadResult readFirstTable(std::string_view text)
{
    text = withoutLeadingBlankLines(text);
    if (const auto refusal = screen(text))
        return { std::nullopt, *refusal };
    if (text.empty())
        return {};

    LittleCmsContext context(kBudgetBase + kBudgetPerByte * text.size());
    if (!context.get())
        return { std::nullopt, ReadFailure::tooLarge };
    const Handle handle(
        littleCms().cmsIT8LoadFromMem(context.get(), text.data(), static_cast<cmsUInt32Number>(text.size())));
    if (!handle)
        return {};
    // Table 0 is current after loading; later tables (an instrument's
    // calibration, say) are not the measurements.
    return { extract(handle.get()), ReadFailure::notCgats };
}

} // namespace platform::cgats
