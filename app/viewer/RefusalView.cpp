/*
 * Keeps one label as its child and centres it at every layout, inside the side margins.
 */
#include "RefusalView.h"

#include <algorithm>

namespace {

// The same side margins as a preview's.
constexpr double sideMargin = 18;

} // namespace

RefusalView::RefusalView(std::string message)
    : m_label(&addChild(std::make_unique<platform::Label>(
          std::move(message), platform::Font { .size = 13 }, platform::SemanticColor::secondaryLabel)))
{
}

void RefusalView::layoutChildren()
{
    const platform::Rect area = bounds();
    // An area 200 wide allows at most 164; under 36 the limit stays 0, never below clamp's lower
    // bound.
    const double width = std::clamp(m_label->fittingWidth(), 0.0, std::max(0.0, area.width() - 2 * sideMargin));
    const double height = m_label->fittingHeight(width);
    m_label->setFrame({ (area.width() - width) / 2, (area.height() - height) / 2, width, height });
}
