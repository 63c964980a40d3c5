#include "platform/view/TreeListing.h"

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
    char buffer[400]; // room for the widest double
    // Halves round away from zero (22.125 gives 22.13), not to even.
    const double rounded = std::abs(value) < 1e15 ? std::round(value * 100) / 100 : value;
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string text(buffer);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string jsonQuoted(std::string_view text)
{
    const std::string valid = sanitizedText(text);
    std::string out = "\"";
    for (const char character : valid) {
        const auto byte = static_cast<unsigned char>(character);
        switch (character) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                out += escape;
            } else {
                out += character;
            }
        }
    }
    out += '"';
    return out;
}

} // namespace platform
