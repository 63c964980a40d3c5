#include "platform/graphics/DeflateStream.h"

#include <isa-l/igzip_lib.h>

#include <cstdint>
#include <memory>
#include <new>

namespace platform {

namespace {

// On our previews (large plain areas, thin lines) ISA-L's fastest level takes
// a tenth of zlib's time at its fastest, for files about a tenth larger.
class IsalDeflateStream final : public DeflateStream {
public:
    IsalDeflateStream()
        // Left uninitialised: ISA-L clears what it reads of the level buffer
        // when a stream starts, and only written output is read back. Zeroing
        // both (half a megabyte) cost a small thumbnail 2.4 % of its
        // instructions and faulted in pages it never uses.
        : m_levelBuffer(new std::uint8_t[kLevelBufferBytes])
        , m_output(new std::uint8_t[kPieceBytes])
    {
        isal_deflate_init(&m_stream);
        m_stream.gzip_flag = IGZIP_ZLIB;
        m_stream.level = 1;
        m_stream.level_buf = m_levelBuffer.get();
        m_stream.level_buf_size = kLevelBufferBytes;
    }

    bool add(std::span<const std::uint8_t> input, bool last, const Output& output) override
    {
        m_stream.next_in = const_cast<std::uint8_t*>(input.data());
        m_stream.avail_in = static_cast<std::uint32_t>(input.size());
        m_stream.end_of_stream = last ? 1 : 0;
        m_stream.flush = NO_FLUSH;
        bool ended = false;
        do {
            m_stream.next_out = m_output.get() + m_used;
            m_stream.avail_out = static_cast<std::uint32_t>(kPieceBytes - m_used);
            if (isal_deflate(&m_stream) != COMP_OK)
                return false;
            m_used = kPieceBytes - m_stream.avail_out;
            ended = last && m_stream.internal_state.state == ZSTATE_END;
            if (m_used == kPieceBytes || (ended && m_used > 0)) {
                if (!output({ m_output.get(), m_used }))
                    return false;
                m_used = 0;
            }
        } while (m_stream.avail_in > 0 || (last && !ended));
        return true;
    }

private:
    isal_zstream m_stream {};
    static constexpr std::uint32_t kLevelBufferBytes = ISAL_DEF_LVL1_DEFAULT;
    std::unique_ptr<std::uint8_t[]> m_levelBuffer;
    std::unique_ptr<std::uint8_t[]> m_output;
    std::size_t m_used = 0;
};

} // namespace

std::unique_ptr<DeflateStream> makeIsalDeflateStream()
{
    try {
        return std::make_unique<IsalDeflateStream>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace platform
