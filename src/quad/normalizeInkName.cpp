#include "quad/normalizeInkName.h"

#include "platform/text/Text.h"

#include <algorithm>

std::string normalizeInkName(std::string_view name)
{
    std::string result = platform::text::lowercased(name);
    // Only U+0020: tabs and other spaces stay part of the name.
    std::erase_if(result, [](char c) { return c == '#' || c == ' '; });
    constexpr std::string_view suffix = "curve";
    if (result.ends_with(suffix))
        result.resize(result.size() - suffix.size());
    return result;
}
