#pragma once

// Builds .quad texts for tests: a header, blocks of a marker and 256 values.

#include <string>
#include <string_view>

namespace quadtext {

// 256 value lines holding first, first + 1, ... each followed by `eol`.
inline std::string values(int first = 0, std::string_view eol = "\n")
{
    std::string text;
    for (int i = 0; i < 256; ++i)
        (text += std::to_string(first + i)) += eol;
    return text;
}

inline std::string block(std::string_view marker, int first = 0, std::string_view eol = "\n")
{
    return std::string(marker) + std::string(eol) + values(first, eol);
}

inline std::string header(std::string_view inks, std::string_view eol = "\n")
{
    return "## QuadToneRIP " + std::string(inks) + std::string(eol);
}

} // namespace quadtext
