#include "platform/graphics/Canvas.h"

#include "platform/graphics/PngEncoder.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cassert>
#include <cmath>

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

} // namespace

struct Canvas::Surface {
    std::string bytes;
    ByteSink sink;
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
            cairo_destroy(cairo);
        if (surface)
            cairo_surface_destroy(surface);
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
        surface->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(width * scale)),
            static_cast<int>(std::ceil(height * scale)));
        break;
    case ImageFormat::svg:
        surface->surface = cairo_svg_surface_create_for_stream(Surface::write, surface.get(), width, height);
        // Unitless sizes: a browser shows the picture at the PNG's 1x size.
        cairo_svg_surface_set_document_unit(surface->surface, CAIRO_SVG_UNIT_USER);
        break;
    case ImageFormat::pdf:
        surface->surface = cairo_pdf_surface_create_for_stream(Surface::write, surface.get(), width, height);
        cairo_pdf_surface_set_metadata(surface->surface, CAIRO_PDF_METADATA_CREATOR, "inkpeek");
        break;
    }
    if (cairo_surface_status(surface->surface) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    surface->cairo = cairo_create(surface->surface);
    if (cairo_status(surface->cairo) != CAIRO_STATUS_SUCCESS)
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
    cairo_show_page(m_surface->cairo);
    m_context.paint(m_background);
}

Canvas::~Canvas() = default;

std::optional<std::string> Canvas::finish()
{
    if (cairo_status(m_surface->cairo) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    if (m_format == ImageFormat::png) {
        auto png = encodePng(m_surface->surface);
        if (!png)
            return std::nullopt;
        m_surface->bytes = std::move(*png);
    } else {
        cairo_surface_finish(m_surface->surface);
        if (m_format == ImageFormat::svg)
            nameSvgPageAsFirst(m_surface->bytes);
    }
    if (cairo_surface_status(m_surface->surface) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return std::move(m_surface->bytes);
}

} // namespace platform
