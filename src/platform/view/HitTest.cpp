#include "platform/view/HitTest.h"

namespace platform {

namespace {

// `point` is in the layout space of the view's parent.
View* hit(View& view, Point point)
{
    const Rect frame = view.frame();
    if (!frame.contains(point))
        return nullptr;
    const Point local { point.x - frame.minX(), point.y - frame.minY() };
    const auto& children = view.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (View* found = hit(**child, local))
            return found;
    }
    return &view;
}

} // namespace

View* viewAtPoint(View& root, Point point)
{
    // The root's own frame places it in its parent's space; the point is in
    // the root's.
    const Point inParent { point.x + root.frame().minX(), point.y + root.frame().minY() };
    return hit(root, inParent);
}

Point pointInView(const View& view, Point rootPoint)
{
    const Rect frame = view.frameInRoot();
    const double x = rootPoint.x - frame.minX();
    return view.isFlipped() ? Point { x, rootPoint.y - frame.minY() } : Point { x, frame.maxY() - rootPoint.y };
}

} // namespace platform
