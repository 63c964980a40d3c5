#pragma once

#include <array>
#include <string>
#include <string_view>

// The extensions that loadDocument reads, lower-case, without the dot: those
// whose files are ours by name alone, then those whose files are ours only
// when their content says so. A folder walk that looks for our files takes
// both lists; loadDocument refuses a sniffed file whose content is not ours
// with "Unsupported file type".
inline constexpr std::array<std::string_view, 11> kDocumentExtensions {
    "kvr", "kvrc", "quad", "vlp", "vrx", "cgats", "it8", "cie", "ti1", "ti2", "ti3"
};
// Those of measurement files (.ti1 and .ti2 are targets to be measured).
inline constexpr std::array<std::string_view, 6> kMeasurementExtensions { "cgats", "it8", "cie", "ti1", "ti2", "ti3" };
inline constexpr std::array<std::string_view, 1> kSniffedExtensions { "txt" };

// Whether a file at `path` named `fileName` is one of the kinds the loader
// reads: by its extension in any letter case, and for a sniffed extension by
// the start of its content. Folder walks take only these.
bool isDocumentFile(const std::string& path, std::string_view fileName);
