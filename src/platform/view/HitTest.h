#pragma once

#include "platform/view/View.h"

namespace platform {

// The deepest view under `point`, given in the root's layout space (origin at
// the root's top-left, y downward): of overlapping siblings the topmost (last)
// wins. A point outside a view reaches none of its children, as a host's
// pointer never reaches what a view does not show. Nothing when the point
// lies outside the root.
View* viewAtPoint(View& root, Point point);

// `rootPoint` (in the root's layout space) in `view`'s drawing space: origin
// at its top-left, y downward when flipped; at its bottom-left, y upward
// otherwise.
Point pointInView(const View& view, Point rootPoint);

// The nearest view, from `view` up to the root, of type T; nothing without one.
template <typename T>
T* enclosingView(View* view)
{
    for (; view; view = view->parent()) {
        if (auto* found = dynamic_cast<T*>(view))
            return found;
    }
    return nullptr;
}

} // namespace platform
