/*
 * Builds test inputs of a chosen size, either streaming one reused batch of a repeated piece to
 * disk or assembling curve text in memory.
 */
#include "HostileFiles.h"

#include <fstream>
#include <stdexcept>

namespace hostile {

void writeRepeated(const fs::path& path, const std::string& head, const std::string& piece, std::size_t count,
    const std::string& tail)
{
    std::ofstream out(path, std::ios::binary);
    out << head;
    // Pieces are batched into writes of about a megabyte.
    std::string batch;
    // The inner max avoids dividing by zero for an empty piece; the outer keeps perBatch at 1 or
    // more for a piece over 1 MiB, as the loop below could not advance by 0. A 7-byte piece gives
    // 149796 copies.
    const std::size_t perBatch = std::max<std::size_t>(1, (1 << 20) / std::max<std::size_t>(1, piece.size()));
    for (std::size_t i = 0; i < std::min(perBatch, count); ++i)
        batch += piece;
    for (std::size_t written = 0; written < count; written += perBatch) {
        const std::size_t pieces = std::min(perBatch, count - written);
        out.write(batch.data(), static_cast<std::streamsize>(pieces * piece.size()));
    }
    out << tail;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void writeText(const fs::path& path, const std::string& text) { writeRepeated(path, text, "", 0, ""); }

std::string quadText(const std::string& header, std::size_t blocks, const std::vector<std::string>& values)
{
    std::string lines;
    // `values` must not be empty, as its size is the divisor here.
    for (std::size_t i = 0; i < 256; ++i)
        lines += values[i % values.size()] + "\n";
    std::string text = header + "\n";
    text.reserve(text.size() + blocks * (lines.size() + 16));
    for (std::size_t j = 0; j < blocks; ++j)
        text += (j == 0 ? std::string("# K curve\n") : "# INK" + std::to_string(j) + " curve\n") + lines;
    return text;
}

} // namespace hostile
