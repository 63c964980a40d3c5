#include "platform/graphics/Canvas.h"

#include "platform/graphics/CairoLibrary.h"
#include "platform/graphics/PngEncoder.h"
#include "platform/io/adviseHugePages.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

namespace platform {

namespace {

// Cairo's own limit on a side of an image surface.
constexpr double maximumSide = 32767;

// Cairo names an SVG's page group after a process-wide count of surfaces,
// so the same drawing would come out differently by how many surfaces the
// process made before. Give it the name a fresh process gives it, unless
// that name is taken.
void nameSvgPageAsFirst(std::string& svg)
{
    const std::string_view group = "<g id=\"surface";
    const auto defsEnd = svg.find("</defs>");
    const auto start = svg.find(group, defsEnd == std::string::npos ? 0 : defsEnd);
    if (start == std::string::npos)
        return;
    const auto digits = start + group.size();
    const auto end = svg.find('"', digits);
    if (end == std::string::npos || svg.compare(digits, end - digits, "1") == 0 || svg.find("surface1\"") != std::string::npos)
        return;
    svg = svg.substr(0, digits) + "1" + svg.substr(end);
}

// The pixels of a large image surface, mapped fresh (so zero: transparent), in
// large pages where the system allows and filled in one call: a preview at
// scale 2 is several megabytes, which page by page costs a fault every 4 KiB.
// A thumbnail's few hundred kilobytes come from the heap instead, which a
// drawing process has grown over large pages already: mapping them apart
// took a 256 px thumbnail 0.3 to 0.6 ms longer (alternating runs).
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    bool allocate(std::size_t size)
    {
        constexpr std::size_t largePage = std::size_t { 2 } << 20;
        const std::size_t mapped = size + largePage;
        void* region = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (region == MAP_FAILED)
            return false;
        m_region = static_cast<unsigned char*>(region);
        m_mapped = mapped;
        const auto address = reinterpret_cast<std::uintptr_t>(region);
        m_pixels = m_region + ((largePage - address % largePage) % largePage);
        // Advice only: without it the pixels fault in page by page as before.
        madvise(m_pixels, size, MADV_HUGEPAGE);
        madvise(m_pixels, size, MADV_POPULATE_WRITE);
        return true;
    }
    unsigned char* data() const { return m_pixels; }
    ~PixelBuffer()
    {
        if (m_region)
            munmap(m_region, m_mapped);
    }

private:
    unsigned char* m_region = nullptr;
    unsigned char* m_pixels = nullptr;
    std::size_t m_mapped = 0;
};

cairo_surface_t* createImageSurface(PixelBuffer& pixels, int width, int height)
{
    const int stride = cairoLibrary().cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    if (stride <= 0 || size < kHugePageWorthwhileBytes || !pixels.allocate(size))
        return cairoLibrary().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    return cairoLibrary().cairo_image_surface_create_for_data(
        pixels.data(), CAIRO_FORMAT_ARGB32, width, height, stride);
}

} // namespace

struct Canvas::Surface {
    std::string bytes;
    ByteSink sink;
    PixelBuffer pixels;
    cairo_surface_t* surface = nullptr;
    cairo_t* cairo = nullptr;

    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length)
    {
        auto& surface = *static_cast<Surface*>(closure);
        const std::string_view bytes(reinterpret_cast<const char*>(data), length);
        if (surface.sink)
            return surface.sink(bytes) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
        surface.bytes.append(bytes);
        return CAIRO_STATUS_SUCCESS;
    }

    ~Surface()
    {
        if (cairo)
            cairoLibrary().cairo_destroy(cairo);
        if (surface)
            cairoLibrary().cairo_surface_destroy(surface);
    }
};

std::unique_ptr<Canvas> Canvas::create(const CanvasOptions& options, const Appearance& appearance)
{
    const double width = options.size.width, height = options.size.height;
    const double scale = options.format == ImageFormat::png ? options.scale : 1;
    if (!(std::isfinite(width) && std::isfinite(height) && std::isfinite(scale)) || width <= 0 || height <= 0
        || scale <= 0 || std::ceil(width * scale) > maximumSide || std::ceil(height * scale) > maximumSide)
        return nullptr;

    auto surface = std::make_unique<Surface>();
    surface->sink = options.sink;
    switch (options.format) {
    case ImageFormat::png:
        surface->surface = createImageSurface(surface->pixels, static_cast<int>(std::ceil(width * scale)),
            static_cast<int>(std::ceil(height * scale)));
        break;
    case ImageFormat::svg:
        surface->surface
            = cairoLibrary().cairo_svg_surface_create_for_stream(Surface::write, surface.get(), width, height);
        // Unitless sizes: a browser shows the picture at the PNG's 1x size.
        cairoLibrary().cairo_svg_surface_set_document_unit(surface->surface, CAIRO_SVG_UNIT_USER);
        break;
    case ImageFormat::pdf:
        surface->surface
            = cairoLibrary().cairo_pdf_surface_create_for_stream(Surface::write, surface.get(), width, height);
        cairoLibrary().cairo_pdf_surface_set_metadata(surface->surface, CAIRO_PDF_METADATA_CREATOR, "inkpeek");
        break;
    }
    if (cairoLibrary().cairo_surface_status(surface->surface) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    surface->cairo = cairoLibrary().cairo_create(surface->surface);
    if (options.coarseAntialias && options.format == ImageFormat::png)
        cairoLibrary().cairo_set_antialias(surface->cairo, CAIRO_ANTIALIAS_FAST);
    if (cairoLibrary().cairo_status(surface->cairo) != CAIRO_STATUS_SUCCESS)
        return nullptr;

    std::unique_ptr<Canvas> canvas(new Canvas(std::move(surface), appearance, options.format, options.background));
    canvas->m_context.scale(scale, scale);
    canvas->m_context.paint(options.background);
    return canvas;
}

Canvas::Canvas(std::unique_ptr<Surface> surface, const Appearance& appearance, ImageFormat format, Color background)
    : m_surface(std::move(surface))
    , m_context(m_surface->cairo, appearance)
    , m_format(format)
    , m_background(background)
{
}

void Canvas::showPage()
{
    assert(m_format == ImageFormat::pdf && "only a PDF has pages");
    cairoLibrary().cairo_show_page(m_surface->cairo);
    m_context.paint(m_background);
}

Canvas::~Canvas() = default;

std::optional<std::string> Canvas::finish()
{
    if (cairoLibrary().cairo_status(m_surface->cairo) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    if (m_format == ImageFormat::png) {
        auto png = encodePng(m_surface->surface);
        if (!png)
            return std::nullopt;
        m_surface->bytes = std::move(*png);
    } else {
        cairoLibrary().cairo_surface_finish(m_surface->surface);
        if (m_format == ImageFormat::svg)
            nameSvgPageAsFirst(m_surface->bytes);
    }
    if (cairoLibrary().cairo_surface_status(m_surface->surface) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return std::move(m_surface->bytes);
}

} // namespace platform
