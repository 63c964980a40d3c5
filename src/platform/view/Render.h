#pragma once

#include "platform/graphics/Canvas.h"
#include "platform/view/View.h"

#include <optional>
#include <string>

namespace platform {

// A host shows a tree by giving its root a frame, calling root.layout(), and
// then drawing it: renderViewTree for a file, drawViewTree onto a canvas of
// its own.

// Draws `view` and its subtree into `context`, whose current space is the
// layout space of the view's parent (origin top-left, y downward): each view
// draws itself, then its children over it, cut to the bounds of any view that
// clips. Call after layout.
void drawViewTree(View& view, CairoGraphicsContext& context);

struct RenderOptions {
    ImageFormat format = ImageFormat::png;
    // Pixels per point of a PNG; SVG and PDF are drawn in points.
    double scale = 1;
    Appearance::Mode appearance = Appearance::Mode::light;
    // The host passes its appearance's window background.
    Color background { 1, 1, 1, 1 };
    // See CanvasOptions.
    bool coarseAntialias = false;
};

// The bytes of an image file of the laid-out tree at its root's size, or
// nothing when the size cannot make an image or drawing failed.
std::optional<std::string> renderViewTree(View& root, const RenderOptions& options);

} // namespace platform
