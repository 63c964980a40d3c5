#pragma once

#include <optional>
#include <string_view>

// Reads `text` as one number in the syntax of the C library's strtod in the
// C locale: decimal with optional sign, fraction and exponent, hexadecimal
// floating point, "inf", "infinity" and "nan" in any letter case. The whole
// text must be the number; nothing may precede or follow it. Correctly
// rounded, whatever the process locale.
std::optional<double> parseCNumber(std::string_view text);
