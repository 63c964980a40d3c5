#include "quad/CNumber.h"

#include <cctype>
#include <charconv>
#include <clocale>
#include <locale.h>
#include <stdlib.h>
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

} // namespace

std::optional<double> parseCNumber(std::string_view text)
{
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
