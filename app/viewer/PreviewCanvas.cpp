/*
 * Draws a laid-out view tree into a Cairo image that the canvas owns and reuses while its pixel
 * size stays the same. A size that is refused leaves the previous picture in place, while a failed
 * allocation leaves none. surface() and pngBytes() read whatever the last call to draw left.
 */
#include "PreviewCanvas.h"

#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/PngEncoder.h"
#include "platform/view/Render.h"

#include <cairo.h>
#include <cmath>

namespace {

// As the render command: past this an image would need absurd memory.
constexpr double maximumSide = 32767;

} // namespace

PreviewCanvas::~PreviewCanvas()
{
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

bool PreviewCanvas::draw(platform::View& root, platform::Appearance::Mode mode, double scale)
{
    const platform::Size size = root.frame().size;
    const double pixelWidth = std::ceil(size.width * scale);
    const double pixelHeight = std::ceil(size.height * scale);
    // Negated as a whole so that NaN is refused too, and tested before the casts, since converting
    // an out-of-range double to int is undefined. A width of 800.5 points at scale 1.5 is 1200.75,
    // so 1201 pixels.
    if (!(pixelWidth >= 1 && pixelHeight >= 1 && pixelWidth <= maximumSide && pixelHeight <= maximumSide))
        return false;
    const int width = static_cast<int>(pixelWidth);
    const int height = static_cast<int>(pixelHeight);

    // The image is kept while the window keeps its size.
    if (!m_surface || cairo_image_surface_get_width(m_surface) != width
        || cairo_image_surface_get_height(m_surface) != height) {
        if (m_surface)
            cairo_surface_destroy(m_surface);
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    // Cairo reports failure through an error surface, not a null pointer, and that surface is
    // dropped so that the next call starts afresh.
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        return false;
    }
    m_scale = scale;

    const auto& appearance = platform::Appearance::forMode(mode);
    cairo_t* cr = cairo_create(m_surface);
    cairo_scale(cr, scale, scale);
    {
        platform::CairoGraphicsContext context(cr, appearance);
        context.paint(appearance.color(platform::SemanticColor::windowBackground));
        // Moves the root's own origin to the image's corner, wherever its frame lies.
        context.translate(-root.frame().minX(), -root.frame().minY());
        platform::drawViewTree(root, context);
    }
    cairo_destroy(cr);
    // Completes pending drawing before others read the pixels.
    cairo_surface_flush(m_surface);
    return true;
}

std::string PreviewCanvas::pngBytes() const
{
    if (!m_surface)
        return {};
    return platform::encodePng(m_surface).value_or(std::string());
}
