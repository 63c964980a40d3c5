/*
 * Keeps the ownership tree of views and the default sizing and layout rules. Parents own their
 * children, while the link back up is a plain pointer that addChild and removeChild keep in step.
 * The public sizing calls settle required heights and aspects first and only then ask the
 * overridable content hooks, so a subclass need not handle those. Layout runs from the top down: a
 * view sets its children's frames before they lay out their own.
 */
#include "platform/view/View.h"

#include <algorithm>
#include <cassert>

namespace platform {

namespace {

// Insets larger than the rectangle give a size of 0, not a negative one.
Rect insetRect(Rect rect, EdgeInsets insets)
{
    return { rect.minX() + insets.left, rect.minY() + insets.top,
        std::max(0.0, rect.width() - insets.left - insets.right),
        std::max(0.0, rect.height() - insets.top - insets.bottom) };
}

} // namespace

View::View(Rect frame)
    : m_frame(frame)
{
}

View::~View() = default;

View& View::addChild(std::unique_ptr<View> child)
{
    // A view with a parent is owned by it, so no caller can hand one in.
    assert(child && child.get() != this && !child->m_parent);
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return *m_children.back();
}

std::unique_ptr<View> View::removeChild(View& child)
{
    const auto found = std::find_if(
        m_children.begin(), m_children.end(), [&](const std::unique_ptr<View>& entry) { return entry.get() == &child; });
    if (found == m_children.end())
        return nullptr;
    // The hook runs while the child is still in the list and has its parent, so an override sees
    // the tree intact.
    childWillBeRemoved(child);
    // Ownership is moved out before the erase, which would otherwise destroy the child.
    std::unique_ptr<View> detached = std::move(*found);
    m_children.erase(found);
    detached->m_parent = nullptr;
    return detached;
}

std::unique_ptr<View> View::removeFromParent()
{
    return m_parent ? m_parent->removeChild(*this) : nullptr;
}

double View::fittingHeight(double width) const
{
    // A fixed height wins over an aspect ratio when both are set.
    if (m_fixedHeight)
        return *m_fixedHeight;
    // A width of 300 at aspect 1.5 gives 200. A ratio of 0 or less is passed over in favour of the
    // content's height.
    if (m_aspectRatio && *m_aspectRatio > 0)
        return std::max(0.0, width) / *m_aspectRatio;
    return contentFittingHeight(width);
}

double View::minimumHeight(double width) const
{
    // Minimum and fitting height coincide here, so such a view has no slack to give when a stack
    // is short.
    if (m_fixedHeight || m_aspectRatio)
        return fittingHeight(width);
    return contentMinimumHeight(width);
}

float View::stretchPriority() const
{
    if (m_fixedHeight || m_aspectRatio)
        return hugging::required;
    return contentStretchPriority();
}

double View::fittingWidth() const
{
    double width = 0;
    for (const auto& child : m_children) {
        // Unpinned children keep frames of their own and do not count towards the size.
        if (const auto& insets = child->pinInsets())
            width = std::max(width, child->fittingWidth() + insets->left + insets->right);
    }
    return width;
}

double View::contentFittingHeight(double width) const
{
    double height = 0;
    for (const auto& child : m_children) {
        if (const auto& insets = child->pinInsets()) {
            // The same width insetRect gives the child in layout, so the height is measured for
            // the width it will have.
            const double inner = std::max(0.0, width - insets->left - insets->right);
            height = std::max(height, child->fittingHeight(inner) + insets->top + insets->bottom);
        }
    }
    return height;
}

double View::contentMinimumHeight(double width) const
{
    double height = 0;
    for (const auto& child : m_children) {
        if (const auto& insets = child->pinInsets()) {
            const double inner = std::max(0.0, width - insets->left - insets->right);
            height = std::max(height, child->minimumHeight(inner) + insets->top + insets->bottom);
        }
    }
    return height;
}

float View::contentStretchPriority() const
{
    // Growing this view grows every pinned child with it, so it stretches no
    // more readily than the most reluctant of them.
    float priority = m_verticalHugging;
    for (const auto& child : m_children) {
        if (child->pinInsets())
            priority = std::max(priority, child->stretchPriority());
    }
    return priority;
}

void View::layoutChildren()
{
    for (const auto& child : m_children) {
        if (const auto& insets = child->pinInsets())
            child->setFrame(insetRect(bounds(), *insets));
    }
}

void View::layout()
{
    // Must come before the descent, because a child's layout reads the bounds set here. Setting a
    // frame does not lay anything out by itself.
    layoutChildren();
    for (const auto& child : m_children)
        child->layout();
}

void View::draw(GraphicsContext&) { }

void View::childWillBeRemoved(View&) { }

Rect View::frameInRoot() const
{
    Rect rect = m_frame;
    if (!m_parent)
        return { 0, 0, rect.width(), rect.height() };
    // Stops short of the root, whose own origin must not count: a view at (5, 5) in a panel at
    // (10, 20) gives (15, 25), wherever the root's frame lies.
    for (const View* ancestor = m_parent; ancestor->m_parent; ancestor = ancestor->m_parent) {
        rect.origin.x += ancestor->m_frame.minX();
        rect.origin.y += ancestor->m_frame.minY();
    }
    return rect;
}

} // namespace platform
