/*
 * Formats lightness figures and tones as short text for display.
 */
#include "ui/WedgeNumbers.h"

#include "platform/text/CFormat.h"

#include <cmath>

std::string oneDecimal(double value, QLSign sign)
{
    std::string text = platform::text::cFormatted("%.1f", std::abs(value));
    // Compared after rounding, so that -0.04 gives 0.0 without a sign.
    if (text == "0.0")
        return text;
    if (value < 0)
        return "\u2212" + text;
    return sign == QLSign::always ? "+" + text : text;
}

std::string tonePercent(double tone)
{
    // 79.96 reads 80 %, while 2.5 keeps its decimal.
    if (std::abs(tone - std::round(tone)) < 0.05)
        return platform::text::cFormatted("%.0f %%", std::round(tone));
    return platform::text::cFormatted("%.1f %%", tone);
}
