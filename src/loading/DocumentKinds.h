#pragma once

#include <array>
#include <string_view>

// The extensions that loadDocument reads, lower-case, without the dot: those
// whose files are ours by name alone, then those whose files are ours only
// when their content says so. A folder walk that looks for our files takes
// both lists; loadDocument refuses a sniffed file whose content is not ours
// with "Unsupported file type".
inline constexpr std::array<std::string_view, 9> kDocumentExtensions {
    "kvr", "kvrc", "quad", "vlp", "vrx", "cgats", "it8", "cie", "ti3"
};
inline constexpr std::array<std::string_view, 1> kSniffedExtensions { "txt" };
