/*
 * Compresses data with zlib and hands it on in pieces of a fixed size. Each call to add feeds one
 * span of input, and output that does not fill a piece waits in the buffer for the next call. The
 * call marked last finishes the stream and sends the remainder, however short.
 */
#include "platform/graphics/DeflateStream.h"

#include <zlib.h>

#include <new>
#include <vector>

namespace platform {

namespace {

// zlib's fastest level, where ISA-L is not available.
class ZlibDeflateStream final : public DeflateStream {
public:
    ZlibDeflateStream()
        : m_output(kPieceBytes)
    {
        m_ready = deflateInit(&m_stream, Z_BEST_SPEED) == Z_OK;
    }
    ~ZlibDeflateStream() override
    {
        // deflateEnd may only follow a successful deflateInit.
        if (m_ready)
            deflateEnd(&m_stream);
    }
    // A copy would share zlib's internal state, and both destructors would then free it.
    ZlibDeflateStream(const ZlibDeflateStream&) = delete;
    ZlibDeflateStream& operator=(const ZlibDeflateStream&) = delete;

    bool ready() const { return m_ready; }

    bool add(std::span<const std::uint8_t> input, bool last, const Output& output) override
    {
        m_stream.next_in = const_cast<Bytef*>(input.data());
        m_stream.avail_in = static_cast<uInt>(input.size());
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        do {
            m_stream.next_out = m_output.data() + m_used;
            m_stream.avail_out = static_cast<uInt>(m_output.size() - m_used);
            status = deflate(&m_stream, flush);
            // Z_BUF_ERROR only means that no progress was possible this time, for example with no
            // new input, so it does not end the stream.
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return false;
            m_used = m_output.size() - m_stream.avail_out;
            const bool ended = status == Z_STREAM_END;
            // With pieces of 1000 bytes, 600 held over and 700 new ones, the first round fills and
            // sends 1000, and the next leaves 300 waiting. Resetting m_used gives deflate room to
            // write again.
            if (m_used == m_output.size() || (ended && m_used > 0)) {
                if (!output({ m_output.data(), m_used }))
                    return false;
                m_used = 0;
            }
        } while (m_stream.avail_in > 0 || (last && status != Z_STREAM_END));
        return true;
    }

private:
    // Zeroed because deflateInit reads the allocator fields, where null selects zlib's default
    // allocator.
    z_stream m_stream {};
    bool m_ready = false;
    std::vector<std::uint8_t> m_output;
    std::size_t m_used = 0;
};

} // namespace

// Returns null both when memory runs out and when zlib cannot initialise, so the caller has one
// failure to check.
std::unique_ptr<DeflateStream> makeZlibDeflateStream()
{
    try {
        auto stream = std::make_unique<ZlibDeflateStream>();
        if (!stream->ready())
            return nullptr;
        return stream;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace platform
