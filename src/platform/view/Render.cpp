/*
 * Walks a laid-out view tree depth first, moving the context into one view's space at a time, and
 * wraps that walk in a canvas to produce image bytes.
 */
#include "platform/view/Render.h"

namespace platform {

void drawViewTree(View& view, CairoGraphicsContext& context)
{
    const Rect frame = view.frame();
    // This outer state holds the offset and clip, which the children inherit.
    context.save();
    context.translate(frame.minX(), frame.minY());
    if (view.clipsToBounds())
        context.clipRect(view.bounds());

    // The inner state confines the flip to the view's own drawing; children's frames are y-down
    // whatever the parent's drawing space.
    context.save();
    if (!view.isFlipped()) {
        // The view's own origin at its bottom-left, y upward.
        context.translate(0, frame.height());
        // After both steps, y = 5 in a view 20 high lands 15 below its top.
        context.scale(1, -1);
    }
    view.draw(context);
    context.restore();

    for (const auto& child : view.children())
        drawViewTree(*child, context);
    context.restore();
}

std::optional<std::string> renderViewTree(View& root, const RenderOptions& options)
{
    const CanvasOptions canvasOptions { .format = options.format, .size = root.frame().size, .scale = options.scale,
        .background = options.background, .coarseAntialias = options.coarseAntialias };
    auto canvas = Canvas::create(canvasOptions, Appearance::forMode(options.appearance));
    if (!canvas)
        return std::nullopt;
    // The root is drawn at the canvas's origin, wherever its frame lies.
    canvas->context().translate(-root.frame().minX(), -root.frame().minY());
    // Adds the root's frame origin back, which the translation above cancels.
    drawViewTree(root, canvas->context());
    return canvas->finish();
}

} // namespace platform
