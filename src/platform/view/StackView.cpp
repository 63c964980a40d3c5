/*
 * Stacks views vertically in two phases: it asks them for heights at the widths they will get,
 * then turns the distributed heights into frames. The arranged list holds plain pointers to
 * children that the base class owns, so the removal hook has to keep it in step. Measuring and
 * placing share arrangedWidth, which keeps a reported height true to the width finally set.
 * distributeHeights works on numbers alone and knows nothing of views or spacing.
 */
#include "platform/view/StackView.h"

#include <algorithm>

namespace platform {

std::vector<double> distributeHeights(const std::vector<StackItem>& items, double available)
{
    std::vector<double> heights;
    double total = 0;
    for (const StackItem& item : items) {
        heights.push_back(item.fitting);
        total += item.fitting;
    }

    if (available > total) {
        float lowest = hugging::required;
        for (const StackItem& item : items)
            lowest = std::min(lowest, item.priority);
        // Also the way out for an empty list, where `lowest` keeps its starting value.
        if (lowest >= hugging::required)
            return heights;
        // Below required, `lowest` was copied from an item, so the exact comparison finds at least
        // one taker and the division below is never by zero.
        const auto takers = std::count_if(items.begin(), items.end(), [&](const StackItem& item) { return item.priority == lowest; });
        // With 100 available and fitting heights 20 and 30 at one priority, the share is 25 and
        // the heights become 45 and 55.
        const double share = (available - total) / static_cast<double>(takers);
        for (size_t index = 0; index < items.size(); ++index) {
            if (items[index].priority == lowest)
                heights[index] += share;
        }
        return heights;
    }

    // Short: squeeze the most willing views first, each group in proportion
    // to what its views can give, then the next group up.
    double shortage = total - available;
    std::vector<float> priorities;
    for (const StackItem& item : items)
        priorities.push_back(item.priority);
    std::sort(priorities.begin(), priorities.end());
    // unique drops only adjacent duplicates, hence the sort before it.
    priorities.erase(std::unique(priorities.begin(), priorities.end()), priorities.end());
    for (float priority : priorities) {
        if (shortage <= 0)
            break;
        double slack = 0;
        for (size_t index = 0; index < items.size(); ++index) {
            if (items[index].priority == priority)
                slack += std::max(0.0, heights[index] - items[index].minimum);
        }
        // Nobody in this group can give anything; going on would divide by zero.
        if (slack <= 0)
            continue;
        // A shortage of 30 against slacks of 40 and 20 takes 20 and 10. Taking no more than the
        // slack keeps views from being pushed below their minimum.
        const double taken = std::min(shortage, slack);
        for (size_t index = 0; index < items.size(); ++index) {
            if (items[index].priority == priority) {
                const double give = std::max(0.0, heights[index] - items[index].minimum);
                heights[index] -= taken * give / slack;
            }
        }
        shortage -= taken;
    }
    // Any shortage still left stays in the result, so the sum may exceed `available`.
    return heights;
}

View& StackView::addArrangedSubview(std::unique_ptr<View> view)
{
    View& added = addChild(std::move(view));
    m_arranged.push_back(&added);
    return added;
}

// Runs from removeChild before the child is handed back. Both lists must forget it, or a later
// layout would follow a pointer to a view that may be gone.
void StackView::childWillBeRemoved(View& child)
{
    std::erase(m_arranged, &child);
    std::erase(m_fullWidth, &child);
}

void StackView::spanFullWidth(View& view)
{
    if (std::find(m_fullWidth.begin(), m_fullWidth.end(), &view) == m_fullWidth.end())
        m_fullWidth.push_back(&view);
}

double StackView::arrangedWidth(const View& view, double stackWidth) const
{
    if (m_alignment == Alignment::fill || std::find(m_fullWidth.begin(), m_fullWidth.end(), &view) != m_fullWidth.end())
        return stackWidth;
    return std::min(view.fittingWidth(), stackWidth);
}

double StackView::arrangedX(double viewWidth, double stackWidth) const
{
    switch (m_alignment) {
    case Alignment::fill:
    case Alignment::leading: return 0;
    case Alignment::center: return (stackWidth - viewWidth) / 2;
    case Alignment::trailing: return stackWidth - viewWidth;
    }
    return 0;
}

double StackView::totalSpacing() const
{
    // The guard matters because size() - 1 is unsigned and would wrap for an empty stack.
    return m_arranged.empty() ? 0 : m_spacing * static_cast<double>(m_arranged.size() - 1);
}

double StackView::fittingWidth() const
{
    double width = 0;
    for (const View* view : m_arranged)
        width = std::max(width, view->fittingWidth());
    return width;
}

double StackView::contentFittingHeight(double width) const
{
    double height = totalSpacing();
    for (const View* view : m_arranged)
        height += view->fittingHeight(arrangedWidth(*view, width));
    return height;
}

double StackView::contentMinimumHeight(double width) const
{
    double height = totalSpacing();
    for (const View* view : m_arranged)
        height += view->minimumHeight(arrangedWidth(*view, width));
    return height;
}

float StackView::contentStretchPriority() const
{
    // A stack grows through its most willing arranged view.
    float priority = hugging::required;
    for (const View* view : m_arranged)
        priority = std::min(priority, view->stretchPriority());
    // An empty stack has no view to ask, so its own hugging priority applies instead of the
    // required value the loop started from.
    return m_arranged.empty() ? verticalHuggingPriority() : priority;
}

void StackView::layoutChildren()
{
    // Pinned children are placed first; one that is also arranged then gets its frame from the
    // stack below.
    View::layoutChildren();
    const double width = bounds().width();
    std::vector<StackItem> items;
    for (const View* view : m_arranged) {
        const double viewWidth = arrangedWidth(*view, width);
        items.push_back({ view->fittingHeight(viewWidth), view->minimumHeight(viewWidth), view->stretchPriority() });
    }
    // The available height can be negative when the spacing alone exceeds the bounds; the views
    // are then squeezed as far as their minimums allow.
    const std::vector<double> heights = distributeHeights(items, bounds().height() - totalSpacing());
    double y = 0;
    for (size_t index = 0; index < m_arranged.size(); ++index) {
        View& view = *m_arranged[index];
        const double viewWidth = arrangedWidth(view, width);
        view.setFrame({ arrangedX(viewWidth, width), y, viewWidth, heights[index] });
        y += heights[index] + m_spacing;
    }
}

} // namespace platform
