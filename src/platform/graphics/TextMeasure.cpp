#include "platform/graphics/TextMeasure.h"

#include "platform/graphics/PangoText.h"

#include <algorithm>
#include <vector>

namespace platform {

Size measureText(std::string_view text, const Font& font)
{
    auto layout = pango::makeLayout(text, font);
    return pango::layoutSize(layout.get());
}

double lineHeight(const Font& font)
{
    // Layout runs at every pass; the few fonts in use are measured once.
    thread_local std::vector<std::pair<Font, double>> cache;
    const auto found = std::find_if(cache.begin(), cache.end(), [&](const auto& entry) { return entry.first == font; });
    if (found != cache.end())
        return found->second;
    const double height = measureText({}, font).height;
    if (cache.size() < 64)
        cache.emplace_back(font, height);
    return height;
}

std::string sanitizedText(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    const char* next = text.data();
    const char* const end = text.data() + text.size();
    while (next < end) {
        const char* invalid = nullptr;
        pango::library().g_utf8_validate(next, end - next, &invalid);
        result.append(next, invalid);
        if (invalid == end)
            break;
        // A NUL stops validation like a bad byte does; both become U+FFFD.
        // A bad sequence is skipped one byte at a time.
        result += "\xEF\xBF\xBD";
        next = invalid + 1;
    }
    return result;
}

std::string truncateTail(
    std::string_view text, double width, const std::function<double(std::string_view)>& measureWidth)
{
    if (measureWidth(text) <= width)
        return std::string(text);
    static constexpr std::string_view ellipsis = "\u2026";
    if (measureWidth(ellipsis) > width)
        return {};

    // Cut only where a cursor may stand, so that no accent or emoji is split.
    const std::string plain = sanitizedText(text);
    const pango::Library& lib = pango::library();
    const glong characters = lib.g_utf8_strlen(plain.data(), static_cast<gssize>(plain.size()));
    std::vector<PangoLogAttr> attributes(static_cast<size_t>(characters) + 1);
    lib.pango_get_log_attrs(plain.data(), static_cast<int>(plain.size()), -1, nullptr, attributes.data(),
        static_cast<int>(attributes.size()));
    std::vector<size_t> cuts; // byte offsets, ascending
    const char* position = plain.data();
    for (glong index = 0; index < characters; ++index) {
        if (index > 0 && attributes[static_cast<size_t>(index)].is_cursor_position)
            cuts.push_back(static_cast<size_t>(position - plain.data()));
        position = lib.g_utf8_find_next_char(position, nullptr);
    }

    // Widths grow with the prefix, so the longest fitting one is found by
    // bisection.
    std::string best(ellipsis);
    size_t low = 0, high = cuts.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        std::string candidate = plain.substr(0, cuts[middle]);
        candidate += ellipsis;
        if (measureWidth(candidate) <= width) {
            best = std::move(candidate);
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return best;
}

} // namespace platform
