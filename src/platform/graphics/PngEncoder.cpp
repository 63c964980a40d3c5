/*
 * Writes a Cairo ARGB32 image surface as a complete PNG held in a string, or gives nothing when
 * the surface is unsuitable, the deflater fails or memory runs out. encodePng chooses three or
 * four channels from a scan of the alpha bytes, then filters the rows into a block. Full blocks go
 * through ImageDataWriter to the deflate stream, whose output comes back as chunks appended to the
 * same string, between the header chunk and the end chunk.
 */
#include "platform/graphics/PngEncoder.h"

#include "platform/graphics/CairoLibrary.h"
#include "platform/graphics/DeflateStream.h"
#include "platform/graphics/PngRowFilter.h"
#include "platform/io/RuntimeLibrary.h"

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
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
    // The CRC covers the type and the data but not the length, so the start is taken after the
    // length. The pointer below is fetched only after both appends, since growing the string may
    // move its bytes.
    const auto start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start);
    const auto crc32 = cairoLibrary().crc32_z;
    appendBigEndian(out, static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), typed, out.size() - start)));
}

// ANDing a row leaves 0xFF in the top byte only if every alpha is 0xFF: 0xFF and 0x80 give 0x80.
// The scan ends at the first row that fails.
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

// The filtered rows as the PNG's image data: a chunk each time the deflater
// hands over a piece, and at the end.
class ImageDataWriter {
public:
    explicit ImageDataWriter(std::string& png)
        : m_png(png)
        , m_stream(drawingModule().makeDeflateStream())
    {
    }

    bool add(const unsigned char* data, std::size_t size, bool last)
    {
        // A null stream fails here just as a refused block does, so the caller has one result to
        // test.
        return m_stream && m_stream->add({ data, size }, last, [this](std::span<const std::uint8_t> piece) {
            appendChunk(m_png, "IDAT", { reinterpret_cast<const char*>(piece.data()), piece.size() });
            return true;
        });
    }

private:
    std::string& m_png;
    std::unique_ptr<DeflateStream> m_stream;
};

} // namespace

std::optional<std::string> encodePng(cairo_surface_t* surface)
{
    // Cairo may still be holding drawing back; the flush brings it into the pixel memory read
    // below.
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
        static const png::FilterOpaqueRow filterOpaqueRow = png::opaqueRowFilter();
        static const png::FilterTranslucentRow filterTranslucentRow = png::translucentRowFilter();
        // Rows go to the deflater about 256 KiB at a time: 1000 opaque pixels make 3001 bytes with
        // the filter byte, so 87 rows a block. A row longer than that still gets a block to
        // itself.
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
            // An equal row filters to zeros with no conversion. `previous` can stay untouched: it
            // holds the straight RGBA of the row above, which is this row's too. Stride padding is
            // left out of the comparison.
            if (above && std::memcmp(row, above, static_cast<std::size_t>(width) * 4) == 0) {
                std::memset(filtered, 0, rowBytes);
            } else if (!withAlpha) {
                filterOpaqueRow(row, above, width, filtered);
            } else {
                // PNG stores unpremultiplied colour, so the difference needs the row above in that
                // form, not as `above` has it. The swap keeps this row's bytes for the next one.
                filterTranslucentRow(row, width, above ? previous.data() : nullptr, current.data(), filtered);
                previous.swap(current);
            }
            above = row;
            ++blockRows;
            const bool last = y + 1 == height;
            if (last || blockRows == rowsPerBlock) {
                // The last row sends its block even when part-filled. The buffer is refilled from
                // its start after this call.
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
