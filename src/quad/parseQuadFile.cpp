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
// The DOS end-of-file byte, which old tools leave after the last value.
constexpr char endOfFileByte = '\x1a';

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

// A value line without the whitespace and line breaks around it; the
// end-of-file byte counts as whitespace here too, wherever it sits among them.
std::string_view trimmedValueLine(std::string_view line)
{
    while (true) {
        line = platform::text::trimmed(line, Whitespace::spacesTabsAndLineBreaks);
        const bool atFront = !line.empty() && line.front() == endOfFileByte;
        const bool atBack = line.size() > 1 && line.back() == endOfFileByte;
        if (!atFront && !atBack)
            return line;
        line.remove_prefix(atFront ? 1 : 0);
        line.remove_suffix(atBack ? 1 : 0);
    }
}

// A value line holds exactly one number and nothing else.
std::optional<double> parseValueLine(std::string_view line)
{
    return parseCNumber(trimmedValueLine(line));
}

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

// The old compact header writes one letter per ink, "KCMYcmk": an upper-case
// letter is the ink of that name, a lower-case one the light ink of its
// letter. Only a single name of these letters that starts with "KCMY" is
// read so; any other single name is one ink.
std::vector<std::string> expandedCompactHeader(std::vector<std::string> inks)
{
    if (inks.size() != 1 || !inks[0].starts_with("KCMY") || inks[0].find_first_not_of("KCMYcmky") != std::string::npos)
        return inks;
    std::vector<std::string> expanded;
    for (const char letter : inks[0]) {
        if (letter >= 'a' && letter <= 'z')
            expanded.push_back({ 'L', static_cast<char>(letter - ('a' - 'A')) });
        else
            expanded.emplace_back(1, letter);
    }
    return expanded;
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
        const auto number = parseValueLine(*line);
        if (!number)
            return std::nullopt;
        values.push_back(*number);
    }
    return values;
}

// The curves of a file without a K or MK marker, as the driver's
// curve-merging tool writes it: comment lines and blank lines anywhere, and
// otherwise numbers only, 256 per ink in the header's order. The first line
// that is not a number ends the reading, and a curve cut short there is
// dropped.
class CurvesWithoutMarkers {
public:
    explicit CurvesWithoutMarkers(const std::vector<std::string>& inks)
        : m_inks(inks)
    {
    }

    bool reading() const { return !m_stopped && m_file.curves.size() < m_inks.size(); }

    void addNumber(double number)
    {
        if (m_values.empty())
            m_values.reserve(valuesPerCurve);
        m_values.push_back(number);
        if (m_values.size() < valuesPerCurve)
            return;
        m_file.inkNames.push_back(m_inks[m_file.curves.size()]);
        m_file.curves.push_back(std::move(m_values));
        m_values = {};
    }

    void addLine(std::string_view line)
    {
        const std::string_view content = trimmedValueLine(line);
        if (content.empty() || content.front() == '#')
            return;
        if (const auto number = parseCNumber(content))
            addNumber(*number);
        else
            m_stopped = true;
    }

    QLQuadFile take() { return std::move(m_file); }

private:
    const std::vector<std::string>& m_inks;
    QLQuadFile m_file;
    QLCurve m_values;
    bool m_stopped = false;
};

// Blocks of 257 lines, a marker and 256 values, follow one another with no
// gaps from the first marker on. Reading ends at the first block that is
// short or damaged.
QLQuadFile readBlocks(LineReader& lines, std::string_view firstMarker, const std::vector<std::string>& inks)
{
    QLQuadFile file;
    std::optional<std::string_view> marker = firstMarker;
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
    return file;
}

} // namespace

QLQuadFile parseQuadFile(std::string_view text)
{
    LineReader lines(text);
    // Blank lines before the header are skipped; nothing else may precede it.
    std::optional<std::string_view> headerLine = lines.next();
    while (headerLine && trimmedValueLine(*headerLine).empty())
        headerLine = lines.next();
    if (!headerLine || !headerLine->starts_with(headerPrefix))
        throw QLDocumentError::notAQuadFile();
    const std::vector<std::string> inks = expandedCompactHeader(headerInks(*headerLine));
    if (inks.empty())
        throw QLDocumentError::notAQuadFile();

    // The first K or MK marker starts the curve blocks; what comes before it
    // is ignored. Until one turns up, the same lines are read as a file
    // without markers, in one pass. A line of digits is never a marker.
    CurvesWithoutMarkers unmarked(inks);
    std::optional<std::string_view> marker;
    while (true) {
        if (unmarked.reading()) {
            if (const auto plain = lines.nextPlainDecimalLine()) {
                unmarked.addNumber(*plain);
                continue;
            }
        }
        const auto line = lines.next();
        if (!line)
            break;
        if (isFirstBlockMarker(*line)) {
            marker = line;
            break;
        }
        if (unmarked.reading())
            unmarked.addLine(*line);
    }

    QLQuadFile file = marker ? readBlocks(lines, *marker, inks) : unmarked.take();
    if (file.curves.empty())
        throw QLDocumentError::notAQuadFile();
    file.headerLine = std::string(*headerLine);
    return file;
}
