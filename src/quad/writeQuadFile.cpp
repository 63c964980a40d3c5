/*
 * Builds the whole text in one string, passing the header, comments and names through oneLine so
 * that none can add a line and shift the value lines.
 */
#include "quad/writeQuadFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr double kFullScale = 65535;

// A line break inside a comment or a name would start a line the reader
// takes for something else.
std::string oneLine(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

} // namespace

std::string writeQuadFile(const QLQuadFile& quad, std::span<const std::string> comments)
{
    std::string text = oneLine(quad.headerLine) + "\n";
    for (const auto& comment : comments)
        text += "# " + oneLine(comment) + "\n";
    for (std::size_t k = 0; k < quad.curves.size(); ++k) {
        // A missing name gives "#  curve"; after the first block, parseQuadFile then takes the
        // header's name.
        text += "# " + oneLine(k < quad.inkNames.size() ? quad.inkNames[k] : std::string()) + " curve\n";
        for (double value : quad.curves[k]) {
            // Infinities become 0, not full scale; NaN would pass through clamp and make the cast
            // undefined.
            const double whole = std::isfinite(value) ? std::clamp(std::round(value), 0.0, kFullScale) : 0;
            // At most five digits, with no terminator written.
            char digits[8];
            const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int>(whole)).ptr;
            text.append(digits, end);
            text += '\n';
        }
    }
    return text;
}
