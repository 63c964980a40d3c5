/*
 * Turns a laid-out tree into text by a depth-first walk that appends to one shared string. A
 * parent's line comes before its children's, and depth becomes indentation. Frames are read as
 * they stand, so layout has to run first. Coordinates pass through one formatter that gives equal
 * rounded values the same spelling.
 */
#include "platform/view/TreeListing.h"

#include "platform/json/JsonText.h"

#include "platform/graphics/TextMeasure.h"
#include "platform/view/Label.h"

#include <cmath>
#include <cstdio>

namespace platform {

namespace {

void listView(const View& view, int depth, std::string& out)
{
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += view.typeName();
    const Rect frame = view.frameInRoot();
    out += ' ';
    out += formatCoordinate(frame.minX()) + ',' + formatCoordinate(frame.minY()) + ','
        + formatCoordinate(frame.width()) + ',' + formatCoordinate(frame.height());
    if (const auto* label = dynamic_cast<const Label*>(&view)) {
        out += ' ';
        out += jsonQuoted(label->text());
    }
    out += '\n';
    for (const auto& child : view.children())
        listView(*child, depth + 1, out);
}

} // namespace

std::string treeListing(const View& root)
{
    std::string out;
    listView(root, 0, out);
    return out;
}

std::string formatCoordinate(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    // The longest output has a sign, 309 digits, a point and 2 decimals: 313 characters and the
    // NUL.
    char buffer[400]; // room for the widest double
    // Halves round away from zero (22.125 gives 22.13), not to even.
    const double rounded = std::abs(value) < 1e15 ? std::round(value * 100) / 100 : value;
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string text(buffer);
    // The point stops this loop, so "100.00" becomes "100." and then "100", keeping its
    // whole-number zeros.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    // -0.004 rounds to negative zero, which prints as "-0.00" and is trimmed to "-0".
    return text == "-0" ? "0" : text;
}

std::string jsonQuoted(std::string_view text)
{
    // As drawn: bad UTF-8 and NUL show as U+FFFD.
    return json::quoted(sanitizedText(text));
}

} // namespace platform
