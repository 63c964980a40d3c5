#include "quad/CNumber.h"

#include <cctype>
#include <charconv>
#include <clocale>
#include <locale.h>
#include <stdlib.h>
#include <cstdint>
#include <string>

namespace {

// strtod itself, pinned to the C locale. Slow (it needs a terminated copy)
// but exact for every form it takes.
std::optional<double> parseWithStrtod(std::string_view text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // strtod skips leading white space on its own; the text must start with
    // the number.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
        return std::nullopt;
    const std::string terminated(text);
    char* end = nullptr;
    const double value = strtod_l(terminated.c_str(), &end, cLocale);
    if (end != terminated.c_str() + terminated.size())
        return std::nullopt;
    return value;
}

// Powers of ten that a double holds exactly.
constexpr double exactPowersOfTen[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
    1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };

} // namespace

// At most 15 digits in all, so that they form an integer below 2^53 that a
// double holds exactly; dividing it by an exact power of ten is then one
// correctly rounded operation, the result strtod gives.
std::optional<PlainDecimal> parsePlainDecimalPrefix(std::string_view text)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        ++i;
    uint64_t digits = 0;
    int digitCount = 0;
    int fractionDigits = -1; // -1 until a decimal point is met
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digitCount > 15)
                return std::nullopt;
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
            if (fractionDigits >= 0)
                ++fractionDigits;
        } else if (c == '.' && fractionDigits < 0) {
            fractionDigits = 0;
        } else if (c == 'e' || c == 'E' || c == 'x' || c == 'X' || c == '.') {
            return std::nullopt; // an exponent or a hexadecimal form: not plain
        } else {
            break;
        }
    }
    if (digitCount == 0)
        return std::nullopt;
    double value = static_cast<double>(digits);
    if (fractionDigits > 0)
        value /= exactPowersOfTen[fractionDigits];
    return PlainDecimal { negative ? -value : value, i };
}

std::optional<double> parseCNumber(std::string_view text)
{
    if (const auto plain = parsePlainDecimalPrefix(text); plain && plain->length == text.size())
        return plain->value;

    // from_chars reads the same decimal, "inf" and "nan" forms as strtod, just
    // as exactly and far faster, but takes no "+" sign and no hexadecimal
    // prefix, and leaves out-of-range values alone. Everything it does not
    // settle goes to strtod.
    std::string_view digits = text;
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-' && digits[1] != '+')
        digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc() && end == digits.data() + digits.size())
        return value;
    return parseWithStrtod(text);
}
