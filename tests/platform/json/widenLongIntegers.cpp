/*
 * Copies JSON text in one pass, switching between string contents, runs of number characters and
 * everything else. A run is appended whole, and overflows64Bits then decides whether "e0" follows
 * it. Input characters are not dropped or altered, so the output differs from the input only by
 * added suffixes.
 */
#include "widenLongIntegers.h"

#include <cstddef>

namespace platform::json {
namespace {

bool isNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// True for -?[0-9]+ beyond the range of both int64 and uint64.
bool overflows64Bits(std::string_view token)
{
    const bool negative = !token.empty() && token.front() == '-';
    std::string_view digits = negative ? token.substr(1) : token;
    // A lone "-" has no digits and gets no suffix.
    if (digits.empty())
        return false;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
    }
    // Equal-length digit strings compare like their values.
    const std::string_view limit = negative ? "9223372036854775808" : "18446744073709551615";
    if (digits.size() != limit.size())
        return digits.size() > limit.size();
    return digits > limit;
}

} // namespace

std::string widenLongIntegers(std::string_view text)
{
    std::string result;
    // The 64 spare bytes hold 32 two-character suffixes before the string may have to grow.
    result.reserve(text.size() + 64);
    bool inString = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (inString) {
            result.push_back(c);
            // An escape is copied as a pair, so the quote in \" does not end the string. A
            // backslash at the very end of the text has no partner and is copied alone.
            if (c == '\\' && i + 1 < text.size()) {
                result.push_back(text[i + 1]);
                i += 2;
                continue;
            }
            inString = c != '"';
            ++i;
        } else if (c == '"') {
            inString = true;
            result.push_back(c);
            ++i;
        } else if (isNumberCharacter(c)) {
            std::size_t end = i;
            // Taking the whole run matters: 123456789012345678901.5 arrives as one token and is
            // turned down at the dot, not suffixed in the middle.
            while (end < text.size() && isNumberCharacter(text[end]))
                ++end;
            const std::string_view token = text.substr(i, end - i);
            result.append(token);
            if (overflows64Bits(token))
                result.append("e0");
            i = end;
        } else {
            result.push_back(c);
            ++i;
        }
    }
    return result;
}

} // namespace platform::json
