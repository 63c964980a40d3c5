/*
 * Builds the containers that views are laid out in: a full-width stack, a scroll view, an indented
 * holder and a graph panel, which itself uses the stack. Each function takes over the views it is
 * given, hands them to their new parent and returns the outermost one to the caller.
 */
#include "ui/Containers.h"

#include "ui/GraphPanelView.h"

using platform::EdgeInsets;
using platform::ScrollView;
using platform::View;

View& QLFullWidthStack::addArrangedSubview(std::unique_ptr<View> view)
{
    // `view` is null once moved, so the reference from the base class is what the width constraint
    // is set through.
    View& added = StackView::addArrangedSubview(std::move(view));
    spanFullWidth(added);
    return added;
}

std::unique_ptr<QLFullWidthStack> makeVerticalStack()
{
    auto stack = std::make_unique<QLFullWidthStack>();
    stack->setAlignment(platform::StackView::Alignment::leading);
    stack->setSpacing(8);
    return stack;
}

std::unique_ptr<ScrollView> wrapInScrollView(std::unique_ptr<View> content)
{
    auto document = std::make_unique<QLFlippedView>();
    // The content spans the document's width with 2 pt above and below it;
    // the document's height follows the content, its width the visible area.
    content->pinToParent(EdgeInsets { .top = 2, .left = 0, .bottom = 2, .right = 0 });
    document->addChild(std::move(content));
    auto scroll = std::make_unique<ScrollView>();
    scroll->setDocumentView(std::move(document));
    scroll->setVerticalHuggingPriority(platform::hugging::defaultLow);
    return scroll;
}

std::unique_ptr<View> wrapIndented(std::unique_ptr<View> view)
{
    auto container = std::make_unique<View>();
    // Set before the move below, which leaves `view` null.
    view->pinToParent(EdgeInsets { .top = 0, .left = 26, .bottom = 0, .right = 10 });
    container->addChild(std::move(view));
    return container;
}

std::unique_ptr<View> makeGraphPanel(std::vector<std::unique_ptr<View>> items, std::unique_ptr<View> graph, double aspect)
{
    auto inner = makeVerticalStack();
    for (auto& item : items)
        inner->addArrangedSubview(std::move(item));
    // The panel further down gets the same ratio; the two must agree for its width to suit the
    // graph.
    graph->setAspectRatio(aspect);
    inner->addArrangedSubview(std::move(graph));

    auto container = std::make_unique<GraphPanelView>(aspect);
    container->setInner(std::move(inner));
    container->setVerticalHuggingPriority(platform::hugging::defaultLow);
    return container;
}
