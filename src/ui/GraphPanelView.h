#pragma once

#include "platform/view/View.h"

// The container of a graph panel: it holds one inner stack whose last view
// keeps an aspect ratio. The inner stack wants the container's width and
// height (at priority 400) but never exceeds either, is centred and pinned
// to the top; as its height grows with its width, it takes the container's
// width when that fits the height and otherwise the width at which its
// height equals the container's.
class GraphPanelView : public platform::View {
public:
    explicit GraphPanelView(double aspect);

    std::string_view typeName() const override { return "GraphPanelView"; }

    // Makes `inner` the panel's content (a child); returns it.
    platform::View& setInner(std::unique_ptr<platform::View> inner);

    // The inner view's frame in a container of `size`.
    platform::Rect innerFrame(platform::Size size) const;

protected:
    void layoutChildren() override;
    double contentFittingHeight(double width) const override;
    double contentMinimumHeight(double width) const override;
    float contentStretchPriority() const override;
    void childWillBeRemoved(platform::View& child) override;

private:
    platform::View* m_inner = nullptr;
    double m_aspect;
};
