#include "ui/GraphPanelView.h"

#include <algorithm>

using platform::Rect;
using platform::Size;
using platform::View;

GraphPanelView::GraphPanelView(double aspect)
    : m_aspect(aspect)
{
}

View& GraphPanelView::setInner(std::unique_ptr<View> inner)
{
    if (m_inner)
        m_inner->removeFromParent();
    m_inner = &addChild(std::move(inner));
    return *m_inner;
}

void GraphPanelView::childWillBeRemoved(View& child)
{
    if (&child == m_inner)
        m_inner = nullptr;
}

Rect GraphPanelView::innerFrame(Size size) const
{
    if (!m_inner)
        return {};
    // The inner height rises with the width (the graph's height is its width
    // over the aspect), so both wishes cannot hold at once unless the height
    // fits exactly. Widening towards the container shrinks both errors until
    // either the width reaches the container's or the height does: the
    // solution is the smaller of those two widths.
    double width = std::max(0.0, size.width);
    if (m_inner->fittingHeight(width) > size.height && m_aspect > 0) {
        // At zero width only the items are left; the graph's height then
        // grows by 1/aspect per unit of width. The items' heights do not
        // depend on the width in a way that matters, but one refinement at
        // the found width absorbs any that does.
        for (int pass = 0; pass < 2; ++pass) {
            const double fixedPart = m_inner->fittingHeight(width) - width / m_aspect;
            width = std::clamp((size.height - fixedPart) * m_aspect, 0.0, std::max(0.0, size.width));
        }
    }
    const double height = std::min(m_inner->fittingHeight(width), std::max(0.0, size.height));
    return { (size.width - width) / 2, 0, width, height };
}

void GraphPanelView::layoutChildren()
{
    View::layoutChildren();
    if (m_inner)
        m_inner->setFrame(innerFrame(bounds().size));
}

double GraphPanelView::contentFittingHeight(double width) const
{
    return m_inner ? m_inner->fittingHeight(width) : 0;
}

double GraphPanelView::contentMinimumHeight(double) const
{
    // The graph can narrow to nothing; the items cannot.
    return m_inner ? m_inner->minimumHeight(0) : 0;
}

float GraphPanelView::contentStretchPriority() const { return verticalHuggingPriority(); }
