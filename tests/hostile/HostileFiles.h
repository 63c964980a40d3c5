#pragma once

// Writers of hostile input files. Big ones are streamed to disk in pieces,
// so that the test itself never holds them.

#include <filesystem>
#include <string>
#include <vector>

namespace hostile {

namespace fs = std::filesystem;

// Writes `count` copies of `piece` between `head` and `tail`.
void writeRepeated(const fs::path& path, const std::string& head, const std::string& piece, std::size_t count,
    const std::string& tail);

void writeText(const fs::path& path, const std::string& text);

// A .quad text: the header, then `blocks` complete blocks marked K, INK1,
// INK2, ..., whose value lines cycle through `values`.
std::string quadText(const std::string& header, std::size_t blocks, const std::vector<std::string>& values = { "32768" });

} // namespace hostile
