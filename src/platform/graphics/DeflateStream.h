#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace platform {

// A zlib stream (RFC 1950) made as its input arrives, compressed for speed.
class DeflateStream {
public:
    // Takes each piece of the stream as it is made; false stops it.
    using Output = std::function<bool(std::span<const std::uint8_t>)>;

    virtual ~DeflateStream() = default;

    // Compresses `input`; `last` ends the stream. Output comes in pieces of
    // at most kPieceBytes, and whatever is left when the stream ends. False
    // when compression or `output` failed.
    virtual bool add(std::span<const std::uint8_t> input, bool last, const Output& output) = 0;

    static constexpr std::size_t kPieceBytes = 256 * 1024;
};

// The deflaters: ISA-L's where Debian has it, zlib's elsewhere. Each is in
// the drawing module (which links its library) and in the tests.
std::unique_ptr<DeflateStream> makeIsalDeflateStream();
std::unique_ptr<DeflateStream> makeZlibDeflateStream();

} // namespace platform
