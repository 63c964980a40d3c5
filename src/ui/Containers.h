#pragma once

#include "platform/view/ScrollView.h"
#include "platform/view/StackView.h"

#include <memory>
#include <vector>

// A document view whose origin is its top-left corner, y downward.
class QLFlippedView : public platform::View {
public:
    std::string_view typeName() const override { return "QLFlippedView"; }
    bool isFlipped() const override { return true; }
};

// A vertical stack whose arranged views always span its full width, whatever
// its alignment.
class QLFullWidthStack : public platform::StackView {
public:
    std::string_view typeName() const override { return "QLFullWidthStack"; }

    using StackView::addArrangedSubview;
    platform::View& addArrangedSubview(std::unique_ptr<platform::View> view) override;
};

// Vertical, leading alignment, spacing 8.
std::unique_ptr<QLFullWidthStack> makeVerticalStack();

// A transparent vertical scroll view showing `content` 2 pt below the top of
// a flipped document as wide as the visible area and 4 pt taller than the
// content; hugging 250.
std::unique_ptr<platform::ScrollView> wrapInScrollView(std::unique_ptr<platform::View> content);

// A plain view holding `view` 26 pt in from its left edge and 10 pt in from
// its right, as tall as the view.
std::unique_ptr<platform::View> wrapIndented(std::unique_ptr<platform::View> view);

// A view that stacks `items` above `graph` (spacing 8, full width) and keeps
// the graph's width `aspect` times its height. The stack fills the panel's
// width when the panel's height allows, else narrows to fit the height,
// centred; it is pinned to the top. Hugging 250.
std::unique_ptr<platform::View> makeGraphPanel(
    std::vector<std::unique_ptr<platform::View>> items, std::unique_ptr<platform::View> graph, double aspect);
