#include "platform/text/Text.h"

// ICU is in a module of its own (platform/io/RuntimeLibrary.h), loaded on the
// first text that needs more than ASCII.
#include "platform/io/RuntimeLibrary.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::text {

namespace {

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool isTrail(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes the code point starting at `offset` and moves past it. An
// ill-formed sequence decodes as -1 and is passed over as far as it looked
// well-formed (its maximal subpart), at least one byte.
int32_t codePointAt(std::string_view text, size_t& offset)
{
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    const size_t size = text.size();
    const uint8_t lead = data[offset++];
    if (lead < 0x80)
        return lead;
    int trails;
    int32_t value;
    // The range of the first trail byte excludes overlong forms, surrogates
    // and values above U+10FFFF.
    uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trails = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trails = 2;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trails = 3;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return -1;
    }
    for (int i = 0; i < trails; ++i) {
        if (offset >= size)
            return -1;
        const uint8_t byte = data[offset];
        if (i == 0 ? (byte < low || byte > high) : !isTrail(byte))
            return -1;
        value = (value << 6) | (byte & 0x3F);
        ++offset;
    }
    return value;
}

// Decodes the code point ending at `offset` and moves to its start; -1, one
// byte back, where the bytes before `offset` do not end a well-formed one.
int32_t codePointBefore(std::string_view text, size_t& offset)
{
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    size_t start = offset - 1;
    while (start > 0 && offset - start < 4 && isTrail(data[start]))
        --start;
    size_t next = start;
    const int32_t c = codePointAt(text, next);
    if (c < 0 || next != offset) {
        --offset;
        return -1;
    }
    offset = start;
    return c;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Ink names ("LC2", "LLK") are mostly ASCII letters and digits, for which the
// root collation with numeric ordering is plain enough to follow here: ICU
// need not be loaded to sort a profile's inks. Longer digit runs than this
// the collator splits, so those go to it.
constexpr size_t kLongestPlainName = 200;

bool isLettersAndDigits(std::string_view text)
{
    return text.size() <= kLongestPlainName && std::all_of(text.begin(), text.end(), [](char c) {
        return isAsciiDigit(c) || (asciiUppercased(c) >= 'A' && asciiUppercased(c) <= 'Z');
    });
}

// The collator's order of two such names: first by letters regardless of
// case and by digit runs as numbers (leading zeros ignored, numbers before
// letters, a prefix first); then at the first letter of another case,
// lower case first; else 0.
int lettersAndDigitsCollate(std::string_view a, std::string_view b)
{
    const auto digitRun = [](std::string_view text, size_t& i) {
        const size_t start = i;
        while (i < text.size() && isAsciiDigit(text[i]))
            ++i;
        std::string_view run = text.substr(start, i - start);
        while (run.size() > 1 && run.front() == '0')
            run.remove_prefix(1);
        return run;
    };
    int caseOrder = 0;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = isAsciiDigit(a[i]), digitB = isAsciiDigit(b[j]);
        if (digitA != digitB)
            return digitA ? -1 : 1;
        if (digitA) {
            const std::string_view x = digitRun(a, i), y = digitRun(b, j);
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int order = x.compare(y); order != 0)
                return order;
            continue;
        }
        const char x = asciiUppercased(a[i]), y = asciiUppercased(b[j]);
        if (x != y)
            return x < y ? -1 : 1;
        if (caseOrder == 0 && a[i] != b[j])
            caseOrder = a[i] > b[j] ? -1 : 1; // lower case has the larger code
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return caseOrder;
}

} // namespace

std::string lowercased(std::string_view text)
{
    if (!isAscii(text))
        return unicodeModule().lowercased(text);
    std::string result(text);
    for (char& c : result)
        c = asciiLower(c);
    return result;
}

std::string uppercased(std::string_view text)
{
    if (!isAscii(text))
        return unicodeModule().uppercased(text);
    return asciiUppercased(text);
}

std::string capitalized(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    size_t offset = 0;
    while (offset < text.size()) {
        const size_t start = offset;
        const int32_t c = codePointAt(text, offset);
        if (c >= 0 && isWhitespace(static_cast<char32_t>(c), Whitespace::spacesTabsAndLineBreaks)) {
            result.append(text.substr(start, offset - start));
            continue;
        }
        // A word: its first character upper-cased, the rest lower-cased.
        size_t end = offset;
        while (end < text.size()) {
            size_t next = end;
            const int32_t d = codePointAt(text, next);
            if (d >= 0 && isWhitespace(static_cast<char32_t>(d), Whitespace::spacesTabsAndLineBreaks))
                break;
            end = next;
        }
        result += uppercased(text.substr(start, offset - start));
        result += lowercased(text.substr(offset, end - offset));
        offset = end;
    }
    return result;
}

bool isWhitespace(char32_t codePoint, Whitespace kind)
{
    if (codePoint == U'\t')
        return true;
    if (kind == Whitespace::spacesTabsAndLineBreaks
        && ((codePoint >= 0x0A && codePoint <= 0x0D) || codePoint == 0x85))
        return true;
    if (codePoint == U' ')
        return true;
    if (codePoint < 0x80 || codePoint > 0x10FFFF)
        return false;
    return unicodeModule().isSpaceSeparator(codePoint, kind == Whitespace::spacesTabsAndLineBreaks);
}

std::string_view trimmed(std::string_view text, Whitespace kind)
{
    // Most texts start and end with a visible ASCII character.
    const auto isPlainEnd = [](char c) { return c > ' ' && static_cast<unsigned char>(c) < 0x7F; };
    if (!text.empty() && isPlainEnd(text.front()) && isPlainEnd(text.back()))
        return text;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t next = begin;
        const int32_t c = codePointAt(text, next);
        if (c < 0 || !isWhitespace(static_cast<char32_t>(c), kind))
            break;
        begin = next;
    }
    size_t end = text.size();
    while (end > begin) {
        size_t previous = end;
        const int32_t c = codePointBefore(text, previous);
        if (c < 0 || !isWhitespace(static_cast<char32_t>(c), kind))
            break;
        end = previous;
    }
    return text.substr(begin, end - begin);
}

int naturalCompare(std::string_view a, std::string_view b)
{
    const int order = isLettersAndDigits(a) && isLettersAndDigits(b) ? lettersAndDigitsCollate(a, b)
                                                                     : unicodeModule().collate(a, b);
    if (order != 0)
        return sign(order);
    // Texts the collator finds equal (canonically equivalent spellings) still
    // get a fixed order, so that sorting never depends on the input order.
    return sign(a.compare(b));
}

int codePointCompare(std::string_view a, std::string_view b)
{
    // UTF-8 byte order is code point order.
    if (isAscii(a) && isAscii(b))
        return sign(a.compare(b));
    const auto nfc = unicodeModule().nfc;
    return sign(nfc(a).compare(nfc(b)));
}

bool isValidUtf8(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    size_t i = 0;
    while (i < size) {
        // Eight ASCII bytes at a time: the common case by far.
        if (i + 8 <= size) {
            uint64_t chunk;
            std::memcpy(&chunk, data + i, 8);
            if ((chunk & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        size_t next = i;
        // Refuses overlong forms, surrogates and values above U+10FFFF.
        if (codePointAt(bytes, next) < 0)
            return false;
        i = next;
    }
    return true;
}

std::string latin1ToUtf8(std::string_view bytes)
{
    std::string result;
    result.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            result += c;
        } else {
            result += static_cast<char>(0xC0 | (byte >> 6));
            result += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return result;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return asciiUppercased(x) == asciiUppercased(y);
    });
}

std::string asciiUppercased(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = asciiUppercased(c);
    return result;
}

std::string_view firstWord(std::string_view line)
{
    const auto end = std::find_if(line.begin(), line.end(), isBlank);
    return line.substr(0, static_cast<std::size_t>(end - line.begin()));
}

std::string_view trimmedBlanks(std::string_view line)
{
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

} // namespace platform::text
