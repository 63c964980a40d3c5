#include "color/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// The sRGB decoding of one channel (IEC 61966-2-1), which WCAG 2 uses:
//   c <= 0.04045: c / 12.92, otherwise ((c + 0.055) / 1.055)^2.4.
double linearChannel(double encoded)
{
    if (encoded <= 0.04045)
        return encoded / 12.92;
    return std::pow((encoded + 0.055) / 1.055, 2.4);
}

platform::Color mixed(platform::Color color, platform::Color target, double amount)
{
    const auto mix = [amount](double from, double to) { return from + (to - from) * amount; };
    return { mix(color.red, target.red), mix(color.green, target.green), mix(color.blue, target.blue), color.alpha };
}

} // namespace

// WCAG 2 relative luminance: L = 0.2126 R + 0.7152 G + 0.0722 B over the
// linear channels, the Y of sRGB's D65 primaries.
double relativeLuminance(platform::Color color)
{
    return 0.2126 * linearChannel(color.red) + 0.7152 * linearChannel(color.green)
        + 0.0722 * linearChannel(color.blue);
}

// WCAG 2 contrast ratio: (L1 + 0.05) / (L2 + 0.05), L1 the lighter.
double contrastRatio(platform::Color a, platform::Color b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

platform::Color toneWithContrast(platform::Color color, platform::Color background, double ratio)
{
    const platform::Color black { 0, 0, 0, color.alpha };
    const platform::Color white { 1, 1, 1, color.alpha };
    const platform::Color target = contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
    if (contrastRatio(color, background) >= ratio)
        return color;
    // Once the mix passes the background's luminance on its way to the
    // target, its contrast only grows: the smallest mix that reaches the
    // ratio is found by halving.
    double low = 0;
    double high = 1;
    for (int step = 0; step < 40; ++step) {
        const double middle = (low + high) / 2;
        if (contrastRatio(mixed(color, target, middle), background) >= ratio)
            high = middle;
        else
            low = middle;
    }
    return mixed(color, target, high);
}
