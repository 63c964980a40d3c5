#pragma once

#include "platform/graphics/CairoGraphicsContext.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class ImageFormat { png, svg, pdf };

// Takes a vector canvas's bytes as they are made; false stops the drawing
// with an error.
using ByteSink = std::function<bool(std::string_view bytes)>;

struct CanvasOptions {
    ImageFormat format = ImageFormat::png;
    // In points; a PNG has size × scale pixels (rounded up), SVG and PDF
    // keep points and draw as vectors.
    Size size;
    double scale = 1;
    // Painted over the whole canvas before anything else.
    Color background { 1, 1, 1, 1 };
    // For SVG and PDF: where the bytes go as drawing proceeds, so that a
    // long document is never held in memory; finish() then returns them
    // empty. PNG ignores it.
    ByteSink sink {};
    // A PNG antialiased on Cairo's 4 × 4 grid instead of its finest: for
    // small thumbnails, whose lines then differ in a few edge pixels by a
    // shade no one sees, for a quarter less work (the strokes of a 256 px
    // curve thumbnail were half its instructions).
    bool coarseAntialias = false;
};

// A drawing surface whose result is the bytes of a PNG, SVG or PDF file,
// kept in memory so that a failed drawing never leaves a partial file. The
// context's space is the canvas in points, origin top-left, y downward.
class Canvas {
public:
    // Nothing when the size or scale cannot make a surface (not finite, not
    // positive, or more than 32767 pixels or points along a side).
    static std::unique_ptr<Canvas> create(const CanvasOptions& options, const Appearance& appearance);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CairoGraphicsContext& context() { return m_context; }

    // PDF only: ends the page and starts the next, of the same size, painted
    // with the background. The context's space carries over.
    void showPage();

    // Ends the drawing: the file's bytes, or nothing when Cairo reported an
    // error. Call once.
    std::optional<std::string> finish();

private:
    struct Surface;
    Canvas(std::unique_ptr<Surface> surface, const Appearance& appearance, ImageFormat format, Color background);

    std::unique_ptr<Surface> m_surface;
    CairoGraphicsContext m_context;
    ImageFormat m_format;
    Color m_background;
};

} // namespace platform
