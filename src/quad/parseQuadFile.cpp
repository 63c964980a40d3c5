#include "quad/parseQuadFile.h"

#include "model/QLDocumentError.h"
#include "platform/text/Text.h"
#include "quad/CNumber.h"
#include "quad/normalizeInkName.h"

#include <array>
#include <cstring>
#include <optional>

using platform::text::Whitespace;

namespace {

constexpr std::string_view headerPrefix = "## QuadToneRIP";
constexpr size_t valuesPerCurve = 256;

// Hands out the lines of a text one by one, as if every CR LF and every lone
// CR had been replaced by LF and the text split at every LF: an empty text is
// one empty line, and a text ending in a line break ends in an empty line.
class LineReader {
public:
    explicit LineReader(std::string_view text)
        : m_text(text)
    {
    }

    std::optional<std::string_view> next()
    {
        if (m_finished)
            return std::nullopt;
        const char* begin = m_text.data() + m_position;
        const size_t remaining = m_text.size() - m_position;
        const auto* lineFeed = static_cast<const char*>(std::memchr(begin, '\n', remaining));
        const size_t searchLength = lineFeed ? static_cast<size_t>(lineFeed - begin) : remaining;
        const auto* carriageReturn = static_cast<const char*>(std::memchr(begin, '\r', searchLength));
        const char* lineEnd = carriageReturn ? carriageReturn : lineFeed;
        if (!lineEnd) {
            m_finished = true;
            return std::string_view(begin, remaining);
        }
        const auto length = static_cast<size_t>(lineEnd - begin);
        m_position += length + 1;
        if (carriageReturn && m_position < m_text.size() && m_text[m_position] == '\n')
            ++m_position;
        return std::string_view(begin, length);
    }

    // The next line when it is a plain decimal and nothing else ("65535"),
    // read in one pass; otherwise nothing is consumed.
    std::optional<double> nextPlainDecimalLine()
    {
        if (m_finished)
            return std::nullopt;
        const std::string_view rest = m_text.substr(m_position);
        const auto number = parsePlainDecimalPrefix(rest);
        if (!number)
            return std::nullopt;
        if (number->length == rest.size()) {
            m_finished = true;
            return number->value;
        }
        const char terminator = rest[number->length];
        if (terminator != '\n' && terminator != '\r')
            return std::nullopt;
        m_position += number->length + 1;
        if (terminator == '\r' && m_position < m_text.size() && m_text[m_position] == '\n')
            ++m_position;
        return number->value;
    }

private:
    std::string_view m_text;
    size_t m_position = 0;
    bool m_finished = false;
};

// The header's ink list: the text after the prefix, trimmed, split at every
// comma; pieces with no characters at all are dropped, the others trimmed.
std::vector<std::string> headerInks(std::string_view headerLine)
{
    std::string_view rest = platform::text::trimmed(headerLine.substr(headerPrefix.size()), Whitespace::spacesAndTabs);
    std::vector<std::string> inks;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        if (!piece.empty())
            inks.emplace_back(platform::text::trimmed(piece, Whitespace::spacesAndTabs));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return inks;
}

// The first curve block starts at the first line that normalises to "k" or
// "mk", as "# K curve" or "#MK" do. Most lines before it are ASCII, which is
// checked without building the normalised name.
bool isFirstBlockMarker(std::string_view line)
{
    bool ascii = true;
    std::array<char, 8> folded {};
    size_t length = 0;
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            ascii = false;
            break;
        }
        if (c == '#' || c == ' ')
            continue;
        if (length == folded.size())
            return false; // longer than "mkcurve", and ASCII so far: no match
        folded[length++] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
    }
    if (!ascii) {
        // Non-ASCII letters can lower-case to ASCII ones (KELVIN SIGN to "k").
        const std::string name = normalizeInkName(line);
        return name == "k" || name == "mk";
    }
    const std::string_view name(folded.data(), length);
    return name == "k" || name == "mk" || name == "kcurve" || name == "mkcurve";
}

// Reads the 256 value lines of one block. Empty when a line is missing or
// does not hold exactly one number: the block is then unusable.
std::optional<QLCurve> readCurveValues(LineReader& lines)
{
    QLCurve values;
    values.reserve(valuesPerCurve);
    for (size_t i = 0; i < valuesPerCurve; ++i) {
        if (const auto plain = lines.nextPlainDecimalLine()) {
            values.push_back(*plain);
            continue;
        }
        const auto line = lines.next();
        if (!line)
            return std::nullopt;
        const auto number = parseCNumber(platform::text::trimmed(*line, Whitespace::spacesTabsAndLineBreaks));
        if (!number)
            return std::nullopt;
        values.push_back(*number);
    }
    return values;
}

} // namespace

QLQuadFile parseQuadFile(std::string_view text)
{
    LineReader lines(text);
    const std::string_view headerLine = *lines.next();
    if (!headerLine.starts_with(headerPrefix))
        throw QLDocumentError::notAQuadFile();
    const std::vector<std::string> inks = headerInks(headerLine);
    if (inks.empty())
        throw QLDocumentError::notAQuadFile();

    // Anything before the first marker (comments, blank lines) is ignored.
    std::optional<std::string_view> marker = headerLine;
    while (marker && !isFirstBlockMarker(*marker))
        marker = lines.next();
    if (!marker)
        throw QLDocumentError::notAQuadFile();

    // Blocks of 257 lines, a marker and 256 values, follow one another with
    // no gaps. Reading ends at the first block that is short or damaged.
    QLQuadFile file;
    for (size_t block = 0; block < inks.size(); ++block) {
        if (block > 0)
            marker = lines.next();
        if (!marker)
            break;
        auto values = readCurveValues(lines);
        if (!values)
            break;
        std::string name = platform::text::uppercased(
            normalizeInkName(platform::text::trimmed(*marker, Whitespace::spacesAndTabs)));
        // A marker that says nothing ("#", "# curve") takes the header's name.
        file.inkNames.push_back(name.empty() ? inks[block] : std::move(name));
        file.curves.push_back(std::move(*values));
    }
    if (file.curves.empty())
        throw QLDocumentError::notAQuadFile();
    file.headerLine = std::string(headerLine);
    return file;
}
