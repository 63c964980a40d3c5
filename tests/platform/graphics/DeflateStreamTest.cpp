/*
 * Puts each DeflateStream maker through the same two tests, so that a caller can swap one for
 * another. A stream takes its input through add(), part by part with a flag on the last, and hands
 * compressed pieces to a callback that returns false when the output fails. Joined in order, the
 * pieces must form one zlib stream.
 */
#include "platform/graphics/DeflateStream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

struct Deflater {
    const char* name;
    std::unique_ptr<DeflateStream> (*make)();
};

void PrintTo(const Deflater& deflater, std::ostream* out) { *out << deflater.name; }

class DeflateStreamRoundTrip : public testing::TestWithParam<Deflater> { };

// Plain runs and noise, given in uneven parts, as rows come: the pieces are
// never larger than promised and inflate to the input.
TEST_P(DeflateStreamRoundTrip, InflatesToTheInput)
{
    std::mt19937 random(3);
    std::vector<std::uint8_t> input(3'000'000);
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = (i / 100'000) % 2 ? static_cast<std::uint8_t>(random()) : static_cast<std::uint8_t>(i / 4096);

    const auto stream = GetParam().make();
    ASSERT_TRUE(stream);
    std::vector<std::uint8_t> compressed;
    const auto keep = [&](std::span<const std::uint8_t> piece) {
        EXPECT_LE(piece.size(), DeflateStream::kPieceBytes);
        EXPECT_FALSE(piece.empty());
        compressed.insert(compressed.end(), piece.begin(), piece.end());
        return true;
    };
    // The parts run 1, 8, 57, 400, 2801, 19608, 137257, 160800 and so on. The modulo keeps them at
    // 400,000 bytes or fewer, and the + 1 keeps them above zero, without which the loop would stop
    // advancing.
    for (std::size_t start = 0, part = 1; start < input.size(); part = part * 7 % 400'000 + 1) {
        const std::size_t size = std::min(part, input.size() - start);
        const bool last = start + size == input.size();
        ASSERT_TRUE(stream->add({ input.data() + start, size }, last, keep));
        start += size;
    }

    // The spare byte lets output that is one byte too long show up as a size difference.
    // uncompress() reads backSize as the room available and overwrites it with the length
    // produced.
    std::vector<std::uint8_t> back(input.size() + 1);
    uLongf backSize = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(back.data(), &backSize, compressed.data(), static_cast<uLong>(compressed.size())), Z_OK);
    back.resize(backSize);
    EXPECT_TRUE(back == input);
    // The runs compress; the noise does not grow much.
    EXPECT_LT(compressed.size(), input.size() * 3 / 5);
}

// Output refused by the writer stops the stream with a failure.
TEST_P(DeflateStreamRoundTrip, StopsWhenTheOutputFails)
{
    std::mt19937 random(5);
    // Noise of twice the piece size cannot shrink into nothing, so the refusing callback is sure
    // to be asked.
    std::vector<std::uint8_t> noise(2 * DeflateStream::kPieceBytes);
    for (auto& byte : noise)
        byte = static_cast<std::uint8_t>(random());
    const auto stream = GetParam().make();
    ASSERT_TRUE(stream);
    EXPECT_FALSE(stream->add(noise, true, [](std::span<const std::uint8_t>) { return false; }));
}

const Deflater deflaters[] = {
#if INKPEEK_TEST_ISAL
    { "isal", makeIsalDeflateStream },
#endif
    { "zlib", makeZlibDeflateStream },
};

INSTANTIATE_TEST_SUITE_P(Deflaters, DeflateStreamRoundTrip, testing::ValuesIn(deflaters),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform
