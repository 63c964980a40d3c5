#include "ui/WedgeNumbers.h"

#include <cmath>
#include <cstdio>

std::string oneDecimal(double value, QLSign sign)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.1f", std::abs(value));
    std::string text = digits;
    if (text == "0.0")
        return text;
    if (value < 0)
        return "\u2212" + text;
    return sign == QLSign::always ? "+" + text : text;
}

std::string tonePercent(double tone)
{
    char digits[32];
    if (std::abs(tone - std::round(tone)) < 0.05)
        std::snprintf(digits, sizeof digits, "%.0f %%", std::round(tone));
    else
        std::snprintf(digits, sizeof digits, "%.1f %%", tone);
    return digits;
}
