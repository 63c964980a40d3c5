#include "platform/graphics/DeflateStream.h"

#include <isa-l/igzip_lib.h>

#include <new>
#include <vector>

namespace platform {

namespace {

// On our previews (large plain areas, thin lines) ISA-L's fastest level takes
// a tenth of zlib's time at its fastest, for files about a tenth larger.
class IsalDeflateStream final : public DeflateStream {
public:
    IsalDeflateStream()
        : m_levelBuffer(ISAL_DEF_LVL1_DEFAULT)
        , m_output(kPieceBytes)
    {
        isal_deflate_init(&m_stream);
        m_stream.gzip_flag = IGZIP_ZLIB;
        m_stream.level = 1;
        m_stream.level_buf = m_levelBuffer.data();
        m_stream.level_buf_size = static_cast<std::uint32_t>(m_levelBuffer.size());
    }

    bool add(std::span<const std::uint8_t> input, bool last, const Output& output) override
    {
        m_stream.next_in = const_cast<std::uint8_t*>(input.data());
        m_stream.avail_in = static_cast<std::uint32_t>(input.size());
        m_stream.end_of_stream = last ? 1 : 0;
        m_stream.flush = NO_FLUSH;
        bool ended = false;
        do {
            m_stream.next_out = m_output.data() + m_used;
            m_stream.avail_out = static_cast<std::uint32_t>(m_output.size() - m_used);
            if (isal_deflate(&m_stream) != COMP_OK)
                return false;
            m_used = m_output.size() - m_stream.avail_out;
            ended = last && m_stream.internal_state.state == ZSTATE_END;
            if (m_used == m_output.size() || (ended && m_used > 0)) {
                if (!output({ m_output.data(), m_used }))
                    return false;
                m_used = 0;
            }
        } while (m_stream.avail_in > 0 || (last && !ended));
        return true;
    }

private:
    isal_zstream m_stream {};
    std::vector<std::uint8_t> m_levelBuffer;
    std::vector<std::uint8_t> m_output;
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
