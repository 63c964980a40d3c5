#include "platform/graphics/PngEncoder.h"

#include "platform/graphics/CairoLibrary.h"
#include "platform/io/RuntimeLibrary.h"

#include <cairo.h>
#include <isa-l/igzip_lib.h>
#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

namespace {

void appendBigEndian(std::string& out, std::uint32_t value)
{
    const char bytes[4] = { static_cast<char>(value >> 24), static_cast<char>(value >> 16),
        static_cast<char>(value >> 8), static_cast<char>(value) };
    out.append(bytes, 4);
}

void appendChunk(std::string& out, const char (&type)[5], std::string_view data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const auto start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start);
    const auto crc32 = cairoLibrary().crc32_z;
    appendBigEndian(out, static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), typed, out.size() - start)));
}

bool isOpaque(const unsigned char* data, int width, int height, int stride)
{
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint32_t all = 0xFFFFFFFFu;
        for (int x = 0; x < width; ++x)
            all &= row[x];
        if ((all >> 24) != 0xFF)
            return false;
    }
    return true;
}

// One row of Cairo's native-endian premultiplied ARGB as straight RGBA.
void convertTranslucentRow(const std::uint32_t* in, int width, unsigned char* out)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = in[x];
        const unsigned alpha = pixel >> 24;
        unsigned red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        if (alpha != 0xFF && alpha != 0) {
            red = (red * 255 + alpha / 2) / alpha;
            green = (green * 255 + alpha / 2) / alpha;
            blue = (blue * 255 + alpha / 2) / alpha;
        }
        *out++ = static_cast<unsigned char>(red);
        *out++ = static_cast<unsigned char>(green);
        *out++ = static_cast<unsigned char>(blue);
        *out++ = static_cast<unsigned char>(alpha);
    }
}

// One row of an opaque image as RGB with the Up filter: the difference to the
// row above, byte by byte, which for opaque pixels is the difference of their
// colour bytes as they stand. No row above: the row itself.
void filterOpaqueRowPortable(const std::uint32_t* row, const std::uint32_t* above, int width, unsigned char* out)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = row[x], prior = above ? above[x] : 0;
        *out++ = static_cast<unsigned char>((pixel >> 16) - (prior >> 16));
        *out++ = static_cast<unsigned char>((pixel >> 8) - (prior >> 8));
        *out++ = static_cast<unsigned char>(pixel - prior);
    }
}

#if defined(__x86_64__)
// Four pixels at a time: subtract, then gather red, green and blue of each.
[[gnu::target("ssse3")]] void filterOpaqueRowSsse3(
    const std::uint32_t* row, const std::uint32_t* above, int width, unsigned char* out)
{
    const __m128i pick = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    // Each step stores 16 bytes of which 12 are the pixels': stop while the
    // other 4 still land where a later step or the tail writes.
    for (; x + 6 <= width; x += 4) {
        __m128i difference = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        if (above)
            difference = _mm_sub_epi8(difference, _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x), _mm_shuffle_epi8(difference, pick));
    }
    filterOpaqueRowPortable(row + x, above ? above + x : nullptr, width - x, out + 3 * x);
}
#endif

using FilterOpaqueRow = void (*)(const std::uint32_t*, const std::uint32_t*, int, unsigned char*);

FilterOpaqueRow opaqueRowFilter()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("ssse3"))
        return filterOpaqueRowSsse3;
#endif
    return filterOpaqueRowPortable;
}

// ISA-L loads with the first PNG file, as Cairo does.
#define INKPEEK_ISAL_FUNCTIONS(X) X(isal_deflate_init) X(isal_deflate)
struct Isal {
    INKPEEK_ISAL_FUNCTIONS(INKPEEK_RUNTIME_FUNCTION)
};
INKPEEK_DEFINE_RUNTIME_TABLE(Isal, isal, INKPEEK_ISAL_FUNCTIONS, "libisal.so.2", "compression")

// The zlib stream of the filtered rows as the PNG's image data, made by
// ISA-L's deflate: on our previews (large plain areas, thin lines) a tenth of
// zlib's time at its fastest level for files about a tenth larger. A chunk
// is written each time the output buffer fills, and at the end.
class ImageDataWriter {
public:
    explicit ImageDataWriter(std::string& png)
        : m_png(png)
        , m_stream(std::make_unique<isal_zstream>())
        , m_levelBuffer(ISAL_DEF_LVL1_DEFAULT)
        , m_output(256 * 1024)
    {
        isal().isal_deflate_init(m_stream.get());
        m_stream->gzip_flag = IGZIP_ZLIB;
        m_stream->level = 1;
        m_stream->level_buf = m_levelBuffer.data();
        m_stream->level_buf_size = static_cast<std::uint32_t>(m_levelBuffer.size());
    }

    bool add(const unsigned char* data, std::size_t size, bool last)
    {
        isal_zstream& stream = *m_stream;
        stream.next_in = const_cast<std::uint8_t*>(data);
        stream.avail_in = static_cast<std::uint32_t>(size);
        stream.end_of_stream = last ? 1 : 0;
        stream.flush = NO_FLUSH;
        bool ended = false;
        do {
            stream.next_out = m_output.data() + m_used;
            stream.avail_out = static_cast<std::uint32_t>(m_output.size() - m_used);
            if (isal().isal_deflate(&stream) != COMP_OK)
                return false;
            m_used = m_output.size() - stream.avail_out;
            ended = last && stream.internal_state.state == ZSTATE_END;
            if (m_used == m_output.size() || (ended && m_used > 0)) {
                appendChunk(m_png, "IDAT", { reinterpret_cast<const char*>(m_output.data()), m_used });
                m_used = 0;
            }
        } while (stream.avail_in > 0 || (last && !ended));
        return true;
    }

private:
    std::string& m_png;
    std::unique_ptr<isal_zstream> m_stream;
    std::vector<std::uint8_t> m_levelBuffer;
    std::vector<std::uint8_t> m_output;
    std::size_t m_used = 0;
};

} // namespace

std::optional<std::string> encodePng(cairo_surface_t* surface)
{
    cairoLibrary().cairo_surface_flush(surface);
    if (cairoLibrary().cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return std::nullopt;
    const int width = cairoLibrary().cairo_image_surface_get_width(surface);
    const int height = cairoLibrary().cairo_image_surface_get_height(surface);
    const int stride = cairoLibrary().cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairoLibrary().cairo_image_surface_get_data(surface);
    if (!data || width <= 0 || height <= 0)
        return std::nullopt;
    const bool withAlpha = !isOpaque(data, width, height, stride);
    const std::size_t channels = withAlpha ? 4 : 3;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;

    try {
        std::string png("\x89PNG\r\n\x1A\n", 8);
        std::string header;
        appendBigEndian(header, static_cast<std::uint32_t>(width));
        appendBigEndian(header, static_cast<std::uint32_t>(height));
        // 8 bits a sample, RGB (2) or RGBA (6), deflate, adaptive filtering, not interlaced.
        header += { 8, static_cast<char>(withAlpha ? 6 : 2), 0, 0, 0 };
        appendChunk(png, "IHDR", header);

        ImageDataWriter imageData(png);
        // Every row with the Up filter: the difference to the row above,
        // which is zero wherever a row repeats the one above it.
        std::vector<unsigned char> previous(rowBytes, 0), current(rowBytes);
        static const FilterOpaqueRow filterOpaqueRow = opaqueRowFilter();
        const std::size_t rowsPerBlock = std::max<std::size_t>(1, (256 * 1024) / (rowBytes + 1));
        // Every byte is written before it is read: no need to clear it first.
        const std::unique_ptr<unsigned char[]> block(new unsigned char[rowsPerBlock * (rowBytes + 1)]);
        std::size_t blockRows = 0;
        const std::uint32_t* above = nullptr;
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            unsigned char* filterType = block.get() + blockRows * (rowBytes + 1);
            *filterType = 2; // Up
            unsigned char* filtered = filterType + 1;
            if (above && std::memcmp(row, above, static_cast<std::size_t>(width) * 4) == 0) {
                std::memset(filtered, 0, rowBytes);
            } else if (!withAlpha) {
                filterOpaqueRow(row, above, width, filtered);
            } else {
                convertTranslucentRow(row, width, current.data());
                for (std::size_t i = 0; i < rowBytes; ++i)
                    filtered[i] = static_cast<unsigned char>(current[i] - previous[i]);
                previous.swap(current);
            }
            above = row;
            ++blockRows;
            const bool last = y + 1 == height;
            if (last || blockRows == rowsPerBlock) {
                if (!imageData.add(block.get(), blockRows * (rowBytes + 1), last))
                    return std::nullopt;
                blockRows = 0;
            }
        }
        appendChunk(png, "IEND", {});
        return png;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace platform
