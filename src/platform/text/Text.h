#pragma once

// Unicode string services over UTF-8 std::string, independent of the process
// locale. The only place in the project that talks to ICU.

#include <string>
#include <string_view>

namespace platform::text {

// Full Unicode case mappings of the root locale ("ß" upper-cases to "SS").
std::string lowercased(std::string_view text);
std::string uppercased(std::string_view text);

// The first character of every word upper-cased, every other one lower-cased.
// Words are separated by spaces, tabs and line breaks.
std::string capitalized(std::string_view text);

enum class Whitespace {
    // Tab and the characters of category Zs (space, no-break space, ...).
    spacesAndTabs,
    // The above plus categories Zl and Zp, U+000A to U+000D and U+0085.
    spacesTabsAndLineBreaks,
};

bool isWhitespace(char32_t codePoint, Whitespace kind);

// `text` without the whitespace of `kind` at either end; a view into `text`.
std::string_view trimmed(std::string_view text, Whitespace kind);

// Natural order of names as a file browser shows them: letter case ignored,
// digit runs compared by value ("LC2" before "LC10"). Names that differ only
// in case are never equal; they are ordered consistently. Negative, zero or
// positive as `a` sorts before, with or after `b`.
int naturalCompare(std::string_view a, std::string_view b);

// Plain order: Unicode code points of the NFC-normalised texts.
int codePointCompare(std::string_view a, std::string_view b);

bool isValidUtf8(std::string_view bytes);

// Each byte is the code point of the same value.
std::string latin1ToUtf8(std::string_view bytes);

// Equal but for the case of the ASCII letters, as format keywords compare
// (CGATS field and keyword names).
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

// `text` begins with `prefix`, ASCII letter case ignored.
bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);

// `c` with a to z upper-cased and every other byte as it is, as format
// keywords and field names are compared.
constexpr char asciiUppercased(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// `text` with a to z upper-cased; the bytes of other characters as they are.
std::string asciiUppercased(std::string_view text);

// The blanks between the words of a line of format text: space, tab, form
// feed, vertical tab, and the DOS end-of-file mark that some exports leave.
constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\x1a';
}

// `line` without blanks at either end; a view into `line`.
std::string_view trimmedBlanks(std::string_view line);

// `line` up to its first blank; a view into `line`.
std::string_view firstWord(std::string_view line);

} // namespace platform::text
