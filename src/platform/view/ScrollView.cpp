/*
 * Scrolls by moving the document's frame: an offset of 30 puts its top at y = -30, and the clip
 * hides the rest.
 */
#include "platform/view/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace platform {

View& ScrollView::setDocumentView(std::unique_ptr<View> document)
{
    // The returned owner is dropped, which destroys the old document; on the way out,
    // childWillBeRemoved clears `m_document`.
    if (m_document)
        m_document->removeFromParent();
    m_document = &addChild(std::move(document));
    m_offset = 0;
    return *m_document;
}

void ScrollView::childWillBeRemoved(View& child)
{
    if (&child == m_document)
        m_document = nullptr;
}

double ScrollView::maximumOffset() const
{
    if (!m_document)
        return 0;
    return std::max(0.0, m_document->frame().height() - bounds().height());
}

void ScrollView::scrollTo(double offset)
{
    // A document 500 high in a view 200 high scrolls from 0 to 300. NaN would pass through the
    // clamp, so non-finite offsets become 0.
    m_offset = std::isfinite(offset) ? std::clamp(offset, 0.0, maximumOffset()) : 0;
    if (m_document)
        m_document->setFrame({ 0, -m_offset, m_document->frame().width(), m_document->frame().height() });
}

void ScrollView::layoutChildren()
{
    View::layoutChildren();
    if (!m_document)
        return;
    const double width = bounds().width();
    m_document->setFrame({ 0, 0, width, m_document->fittingHeight(width) });
    // The heights may have changed, so the old offset is clamped again.
    scrollTo(m_offset);
}

double ScrollView::contentFittingHeight(double) const { return 0; }

double ScrollView::contentMinimumHeight(double) const { return 0; }

float ScrollView::contentStretchPriority() const { return verticalHuggingPriority(); }

} // namespace platform
