#pragma once

#include "platform/view/View.h"

namespace platform {

// Shows a document view through its bounds, scrolled vertically only. The
// document is as wide as the scroll view and as tall as it fits at that
// width; it starts at the top, and a taller one scrolls. Transparent: it
// draws nothing of its own and clips the document to its bounds.
class ScrollView : public View {
public:
    std::string_view typeName() const override { return "ScrollView"; }
    bool clipsToBounds() const override { return true; }

    // Replaces the document view (a child); returns it.
    View& setDocumentView(std::unique_ptr<View> document);
    View* documentView() const { return m_document; }

    // How far the document is scrolled up, kept within 0 and the document's
    // height less the visible height by every layout.
    double scrollOffset() const { return m_offset; }
    void scrollTo(double offset);

protected:
    void layoutChildren() override;
    // Happy at any height: the visible part simply shrinks or grows.
    double contentFittingHeight(double width) const override;
    double contentMinimumHeight(double width) const override;
    float contentStretchPriority() const override;
    void childWillBeRemoved(View& child) override;

private:
    double maximumOffset() const;

    View* m_document = nullptr;
    double m_offset = 0;
};

} // namespace platform
