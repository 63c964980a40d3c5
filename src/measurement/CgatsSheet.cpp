#include "measurement/CgatsSheet.h"

#include "measurement/CgatsRow.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cstring>

namespace {

using platform::text::firstWord;
using platform::text::trimmedBlanks;

// Lines end at LF, CR LF, CR alone, or a run of CRs before an LF (CR CR LF,
// as text passed twice through a line-end conversion has).
class Lines {
public:
    explicit Lines(std::string_view text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_position >= m_text.size(); }
    std::size_t number() const { return m_number; }

    std::string_view next()
    {
        const std::size_t start = m_position;
        const std::size_t end = std::min(nextOf('\n', m_newline), nextOf('\r', m_return));
        m_position = end;
        while (m_position < m_text.size() && m_text[m_position] == '\r')
            ++m_position;
        if (m_position < m_text.size() && m_text[m_position] == '\n')
            ++m_position;
        ++m_number;
        return m_text.substr(start, end - start);
    }

private:
    // Where the next `c` at or past the current position is, by memchr
    // rather than a loop over the bytes (a spectral row is some 300 bytes).
    // Each search is kept until the position passes it, so that a text
    // with no LF, or no CR, is still searched only once.
    std::size_t nextOf(char c, std::size_t& found)
    {
        if (m_position >= m_text.size())
            return m_text.size();
        if (found < m_position || found == kUnsearched) {
            const void* at = std::memchr(m_text.data() + m_position, c, m_text.size() - m_position);
            found = at ? static_cast<std::size_t>(static_cast<const char*>(at) - m_text.data()) : m_text.size();
        }
        return found;
    }

    static constexpr std::size_t kUnsearched = std::string_view::npos;

    std::string_view m_text;
    std::size_t m_position = 0;
    std::size_t m_number = 0;
    std::size_t m_newline = kUnsearched;
    std::size_t m_return = kUnsearched;
};

bool isKeywordStart(char c)
{
    return (c >= 'A' && c <= 'Z') || c == '_';
}

bool isKeywordChar(char c)
{
    return isKeywordStart(c) || (c >= '0' && c <= '9');
}

struct KeywordLine {
    std::string keyword;
    std::string value;
    bool quoted = false;
    // The unquoted value is one word.
    bool singleWord = true;
};

// KEYWORD, then optionally a value: quoted, or the rest of the line up to a
// comment. Keywords are written in capitals, digits and underscores.
std::optional<KeywordLine> keywordLine(std::string_view line)
{
    if (line.empty() || !isKeywordStart(line[0]))
        return std::nullopt;
    std::size_t end = 1;
    while (end < line.size() && isKeywordChar(line[end]))
        ++end;
    if (end < line.size() && !platform::text::isBlank(line[end]) && line[end] != '#')
        return std::nullopt;
    KeywordLine result { std::string(line.substr(0, end)), {} };
    const std::string_view rest = trimmedBlanks(line.substr(end));
    if (rest.empty() || rest[0] == '#')
        return result;
    if (rest.starts_with("\"\"") && rest.size() > 2) {
        // A value written in doubled quotes (""2020-07-11 10-08PM""): each
        // pair stands for one quote, and the outer pair then encloses it.
        std::string collapsed;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            collapsed += rest[i];
            if (rest[i] == '"' && i + 1 < rest.size() && rest[i + 1] == '"')
                ++i;
        }
        result.value = cellText(collapsed);
        result.quoted = true;
        return result;
    }
    if (rest[0] == '"') {
        result.value = cellText(rest);
        result.quoted = true;
        return result;
    }
    const std::string_view value = trimmedBlanks(rest.substr(0, rest.find('#')));
    result.value = std::string(value);
    result.singleWord = std::none_of(value.begin(), value.end(), platform::text::isBlank);
    return result;
}

// At most `length` bytes of UTF-8 text, never ending inside a character.
std::string shortened(std::string_view text, std::size_t length)
{
    if (text.size() <= length)
        return std::string(text);
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return std::string(text.substr(0, length)) + "…";
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

// Whether a declared count, written in digits, differs from `actual`.
bool countDiffers(const std::string& value, std::size_t actual)
{
    const auto digits = value.find_first_not_of('0');
    const std::string_view significant = digits == std::string::npos ? std::string_view("0") : std::string_view(value).substr(digits);
    return !value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })
        && significant != std::to_string(actual);
}

class Reader {
public:
    explicit Reader(std::string_view text)
        : m_lines(text)
    {
    }

    CgatsReadResult read()
    {
        readFirstLine();
        if (!readHeader("BEGIN_DATA_FORMAT") || !readFields() || !readHeader("BEGIN_DATA") || !readRows())
            return { std::nullopt, m_failure, m_limit };
        checkCounts();
        return { std::move(m_sheet), m_failure, {} };
    }

private:
    // The next line, trimmed; nothing at the end of the text or past a limit.
    std::optional<std::string_view> nextLine()
    {
        if (m_lines.atEnd())
            return std::nullopt;
        const std::string_view line = m_lines.next();
        if (line.size() > kMaximumLineBytes) {
            tooLarge("a line longer than " + std::to_string(kMaximumLineBytes >> 20) + " MiB");
            return std::nullopt;
        }
        return trimmedBlanks(line);
    }

    void tooLarge(std::string limit)
    {
        m_failure = CgatsFailure::tooLarge;
        m_limit = std::move(limit);
    }

    void note(std::string text) { addNote(m_sheet.notes, "line " + std::to_string(m_lines.number()) + ": " + std::move(text)); }

    // Any first line names the sheet type, unless it is a keyword with its
    // value (exports that start with LGOROWLENGTH or DESCRIPTOR) or already
    // the field list.
    void readFirstLine()
    {
        while (const auto line = nextLine()) {
            if (line->empty())
                continue;
            const auto keyword = keywordLine(*line);
            const bool isKeyword = keyword && !keyword->value.empty()
                && (keyword->quoted || keyword->singleWord || keyword->keyword.find('_') != std::string::npos);
            if (*line == "BEGIN_DATA_FORMAT")
                m_pending = *line;
            else if (isKeyword)
                m_pending = *line;
            else
                m_sheet.sheetType = std::string(*line);
            return;
        }
    }

    // Header lines up to `end` (BEGIN_DATA_FORMAT, then BEGIN_DATA).
    bool readHeader(std::string_view end)
    {
        std::optional<std::string_view> line;
        while ((line = takeLine())) {
            if (++m_headerLines > kMaximumHeaderLines) {
                tooLarge("more than " + std::to_string(kMaximumHeaderLines) + " header lines");
                return false;
            }
            if (*line == end)
                return true;
            if (line->empty() || line->front() == '#')
                continue;
            // The data cannot come before its field list.
            if (*line == "BEGIN_DATA" || *line == "BEGIN_DATA_FORMAT" || *line == "END_DATA")
                return false;
            // Never read another file, whatever the spelling.
            if (platform::text::startsWithIgnoringAsciiCase(*line, ".INCLUDE") || platform::text::startsWithIgnoringAsciiCase(*line, "$INCLUDE"))
                return false;
            const std::string_view word = firstWord(*line);
            if (word.starts_with("BEGIN_")) {
                if (!skipBlock(word.substr(6)))
                    return false;
                continue;
            }
            if (const auto keyword = keywordLine(*line)) {
                // KEYWORD only declares a keyword of the file's own.
                if (keyword->keyword != "KEYWORD")
                    m_sheet.properties.emplace_back(keyword->keyword, keyword->value);
                continue;
            }
            note("not read: " + shortened(*line, 80));
        }
        return false;
    }

    // Free text between BEGIN_X and END_X, quotes and backslashes and all. A
    // block left open ends where the field list starts.
    bool skipBlock(std::string_view name)
    {
        const std::string end = "END_" + std::string(name);
        while (const auto line = nextLine()) {
            if (firstWord(*line) == end)
                return true;
            if (*line == "BEGIN_DATA_FORMAT") {
                note("BEGIN_" + shortened(name, 40) + " is not closed");
                m_pending = *line;
                return true;
            }
        }
        return m_failure != CgatsFailure::tooLarge;
    }

    std::optional<std::string_view> takeLine()
    {
        if (m_pending) {
            const auto line = m_pending;
            m_pending.reset();
            return line;
        }
        return nextLine();
    }

    bool readFields()
    {
        while (const auto line = nextLine()) {
            if (*line == "END_DATA_FORMAT")
                return !m_sheet.fields.empty();
            std::size_t start = 0;
            while (true) {
                while (start < line->size() && platform::text::isBlank((*line)[start]))
                    ++start;
                if (start == line->size())
                    break;
                std::size_t stop = start;
                while (stop < line->size() && !platform::text::isBlank((*line)[stop]))
                    ++stop;
                std::string_view field = line->substr(start, stop - start);
                if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
                    field = field.substr(1, field.size() - 2);
                if (m_sheet.fields.size() == kMaximumFields) {
                    tooLarge("more than " + std::to_string(kMaximumFields) + " fields");
                    return false;
                }
                if (field.size() > kMaximumFieldBytes) {
                    tooLarge("a field name longer than " + std::to_string(kMaximumFieldBytes) + " bytes");
                    return false;
                }
                m_sheet.fields.emplace_back(field);
                start = stop;
            }
        }
        return false;
    }

    // Rows up to END_DATA or the end of the text; whatever follows (a second
    // END_DATA, more tables) is not the measurements.
    bool readRows()
    {
        while (const auto line = nextLine()) {
            if (*line == "END_DATA")
                break;
            if (line->empty() || line->front() == '#')
                continue;
            if (m_sheet.rows.size() == kMaximumPatches) {
                tooLarge("more than " + std::to_string(kMaximumPatches) + " rows of data");
                return false;
            }
            m_sheet.rows.emplace_back(*line, m_lines.number());
        }
        return m_failure != CgatsFailure::tooLarge;
    }

    // The declared counts are hints: what the file holds decides. The sets
    // are counted once they are read, as a set may span lines.
    void checkCounts()
    {
        for (const auto& [keyword, value] : m_sheet.properties) {
            if (keyword == "NUMBER_OF_FIELDS" && countDiffers(value, m_sheet.fields.size()))
                addNote(m_sheet.notes, "NUMBER_OF_FIELDS says " + shortened(value, 20) + ", the field list has " + std::to_string(m_sheet.fields.size()));
        }
    }

    Lines m_lines;
    CgatsSheet m_sheet;
    std::optional<std::string_view> m_pending;
    std::size_t m_headerLines = 0;
    CgatsFailure m_failure = CgatsFailure::notCgats;
    std::string m_limit;
};

} // namespace

void addNote(std::vector<std::string>& notes, std::string note)
{
    if (notes.size() < kMaximumNotes)
        notes.push_back(std::move(note));
    else if (notes.size() == kMaximumNotes)
        notes.emplace_back("more notes left out");
}

void noteSetCount(const CgatsSheet& sheet, std::size_t sets, std::vector<std::string>& notes)
{
    for (const auto& [keyword, value] : sheet.properties) {
        if (keyword == "NUMBER_OF_SETS" && countDiffers(value, sets))
            addNote(notes, "NUMBER_OF_SETS says " + shortened(value, 20) + ", the data has " + std::to_string(sets) + " sets");
    }
}

CgatsReadResult readCgatsSheet(std::string_view text)
{
    if (text.size() > kMaximumCgatsBytes)
        return { std::nullopt, CgatsFailure::tooLarge, "more than " + std::to_string(kMaximumCgatsBytes >> 20) + " MiB" };
    if (std::memchr(text.data(), '\0', text.size()))
        return {};
    return Reader(withoutByteOrderMark(text)).read();
}

bool hasCgatsStructure(std::string_view text)
{
    Lines lines(withoutByteOrderMark(text));
    constexpr std::string_view markers[] { "BEGIN_DATA_FORMAT", "END_DATA_FORMAT", "BEGIN_DATA" };
    std::size_t found = 0;
    bool first = true;
    while (!lines.atEnd()) {
        const std::string_view line = trimmedBlanks(lines.next());
        if (line.empty() && first)
            continue;
        if (line == markers[found] && ++found == std::size(markers))
            return true;
        // The first line is the sheet type, unless it opens the field list.
        first = false;
    }
    return false;
}
