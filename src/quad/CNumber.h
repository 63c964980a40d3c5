#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Reads `text` as one number in the syntax of the C library's strtod in the
// C locale: decimal with optional sign, fraction and exponent, hexadecimal
// floating point, "inf", "infinity" and "nan" in any letter case. The whole
// text must be the number; nothing may precede or follow it. Correctly
// rounded, whatever the process locale.
std::optional<double> parseCNumber(std::string_view text);

struct PlainDecimal {
    double value = 0;
    size_t length = 0; // characters read
};

// The common case of the above, read from the start of `text`: an optional
// sign, then up to 15 digits with at most one decimal point, ending at the
// first other character. Empty when the number there is anything else (more
// digits, an exponent, a hexadecimal or special form), which only
// parseCNumber reads.
std::optional<PlainDecimal> parsePlainDecimalPrefix(std::string_view text);
