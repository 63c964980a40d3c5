#include "platform/text/Text.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>

// ICU's UTF-8 macros cast in the C style.
#pragma GCC diagnostic ignored "-Wold-style-cast"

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

enum class Mapping { lower, upper };

std::string mapCase(std::string_view text, Mapping mapping)
{
    if (isAscii(text)) {
        std::string result(text);
        for (char& c : result)
            c = mapping == Mapping::lower ? asciiLower(c) : asciiUppercased(c);
        return result;
    }
    std::string result;
    result.reserve(text.size());
    icu::StringByteSink<std::string> sink(&result);
    UErrorCode status = U_ZERO_ERROR;
    const icu::StringPiece source(text.data(), static_cast<int32_t>(text.size()));
    // "" is the root locale: no language-specific mappings.
    if (mapping == Mapping::lower)
        icu::CaseMap::utf8ToLower("", 0, source, sink, nullptr, status);
    else
        icu::CaseMap::utf8ToUpper("", 0, source, sink, nullptr, status);
    assert(U_SUCCESS(status));
    return result;
}

// Decodes the code point starting at `offset`; ill-formed bytes decode as a
// negative value, which no whitespace class contains.
UChar32 codePointAt(std::string_view text, size_t& offset)
{
    // Decode from a window of at most four bytes, so that offsets beyond the
    // 32-bit range of ICU's macros never reach them.
    const auto* data = reinterpret_cast<const uint8_t*>(text.data()) + offset;
    const auto length = static_cast<int32_t>(std::min<size_t>(text.size() - offset, 4));
    int32_t i = 0;
    UChar32 c;
    U8_NEXT(data, i, length, c);
    offset += static_cast<size_t>(i);
    return c;
}

UChar32 codePointBefore(std::string_view text, size_t& offset)
{
    const size_t windowStart = offset >= 4 ? offset - 4 : 0;
    const auto* data = reinterpret_cast<const uint8_t*>(text.data()) + windowStart;
    int32_t i = static_cast<int32_t>(offset - windowStart);
    UChar32 c;
    U8_PREV(data, 0, i, c);
    offset = windowStart + static_cast<size_t>(i);
    return c;
}

const icu::Collator& naturalCollator()
{
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        assert(U_SUCCESS(status) && made);
        made->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        assert(U_SUCCESS(status));
        return made;
    }();
    return *collator;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

std::string nfc(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    assert(U_SUCCESS(status));
    const icu::StringPiece source(text.data(), static_cast<int32_t>(text.size()));
    if (normalizer->isNormalizedUTF8(source, status) && U_SUCCESS(status))
        return std::string(text);
    status = U_ZERO_ERROR;
    std::string result;
    icu::StringByteSink<std::string> sink(&result);
    normalizer->normalizeUTF8(0, source, sink, nullptr, status);
    return U_SUCCESS(status) ? result : std::string(text);
}

} // namespace

std::string lowercased(std::string_view text)
{
    return mapCase(text, Mapping::lower);
}

std::string uppercased(std::string_view text)
{
    return mapCase(text, Mapping::upper);
}

std::string capitalized(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    size_t offset = 0;
    while (offset < text.size()) {
        const size_t start = offset;
        const UChar32 c = codePointAt(text, offset);
        if (c >= 0 && isWhitespace(static_cast<char32_t>(c), Whitespace::spacesTabsAndLineBreaks)) {
            result.append(text.substr(start, offset - start));
            continue;
        }
        // A word: its first character upper-cased, the rest lower-cased.
        size_t end = offset;
        while (end < text.size()) {
            size_t next = end;
            const UChar32 d = codePointAt(text, next);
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
    if (codePoint < 0x80)
        return false;
    const auto category = u_charType(static_cast<UChar32>(codePoint));
    if (category == U_SPACE_SEPARATOR)
        return true;
    return kind == Whitespace::spacesTabsAndLineBreaks
        && (category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR);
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
        const UChar32 c = codePointAt(text, next);
        if (c < 0 || !isWhitespace(static_cast<char32_t>(c), kind))
            break;
        begin = next;
    }
    size_t end = text.size();
    while (end > begin) {
        size_t previous = end;
        const UChar32 c = codePointBefore(text, previous);
        if (c < 0 || !isWhitespace(static_cast<char32_t>(c), kind))
            break;
        end = previous;
    }
    return text.substr(begin, end - begin);
}

int naturalCompare(std::string_view a, std::string_view b)
{
    UErrorCode status = U_ZERO_ERROR;
    const auto order = naturalCollator().compareUTF8(
        icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_SUCCESS(status) && order != UCOL_EQUAL)
        return order == UCOL_LESS ? -1 : 1;
    // Texts the collator finds equal (canonically equivalent spellings) still
    // get a fixed order, so that sorting never depends on the input order.
    return sign(a.compare(b));
}

int codePointCompare(std::string_view a, std::string_view b)
{
    // UTF-8 byte order is code point order.
    if (isAscii(a) && isAscii(b))
        return sign(a.compare(b));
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
