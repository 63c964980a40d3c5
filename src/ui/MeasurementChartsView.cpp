#include "ui/MeasurementChartsView.h"

#include "platform/view/StackView.h"

#include <algorithm>

using platform::Size;
using platform::View;

QLMeasurementChartsView::QLMeasurementChartsView(std::unique_ptr<View> gridCaption,
    std::unique_ptr<QLPatchGridView> grid, std::unique_ptr<View> plotCaption, std::unique_ptr<View> plot)
    : m_gridCaption(&addChild(std::move(gridCaption)))
    , m_grid(&addChild(std::move(grid)))
    , m_plotCaption(&addChild(std::move(plotCaption)))
    , m_plot(&addChild(std::move(plot)))
{
}

void QLMeasurementChartsView::layoutChildren()
{
    const Size size = bounds().size;
    if (size.width > size.height)
        layOutSideBySide(size);
    else
        layOutStacked(size);
}

void QLMeasurementChartsView::layOutSideBySide(Size size)
{
    const double captionHeight = std::max(m_gridCaption->fittingHeight(size.width), m_plotCaption->fittingHeight(size.width));
    const double below = captionHeight + spacing;
    const double height = std::max(0.0, size.height - below);
    const double shared = std::max(0.0, size.width - columnGap);
    double plotWidth = std::min(height, shared / 2);
    // The grid gives back what its swatches cannot use at their largest.
    const double gridWidth = std::min(shared - plotWidth, m_grid->swatchesSize({ shared - plotWidth, height }).width);
    plotWidth = shared - gridWidth;

    m_gridCaption->setFrame({ 0, 0, gridWidth, captionHeight });
    m_grid->setFrame({ 0, below, gridWidth, height });
    const double plotX = gridWidth + columnGap;
    m_plotCaption->setFrame({ plotX, 0, plotWidth, captionHeight });
    m_plot->setFrame({ plotX, below, plotWidth, height });
}

void QLMeasurementChartsView::layOutStacked(Size size)
{
    const double width = size.width;
    std::vector<platform::StackItem> items;
    for (const View* child : { m_gridCaption, static_cast<View*>(m_grid), m_plotCaption, m_plot })
        items.push_back({ child->fittingHeight(width), child->minimumHeight(width), child->stretchPriority() });
    const std::vector<double> heights = platform::distributeHeights(items, std::max(0.0, size.height - 3 * spacing));
    double y = 0;
    std::size_t i = 0;
    for (View* child : { m_gridCaption, static_cast<View*>(m_grid), m_plotCaption, m_plot }) {
        child->setFrame({ 0, y, width, heights[i] });
        y += heights[i++] + spacing;
    }
}

double QLMeasurementChartsView::contentFittingHeight(double width) const
{
    double height = 3 * spacing;
    for (const View* child : { m_gridCaption, static_cast<View*>(m_grid), m_plotCaption, m_plot })
        height += child->fittingHeight(width);
    return height;
}

double QLMeasurementChartsView::contentMinimumHeight(double width) const
{
    double height = 3 * spacing;
    for (const View* child : { m_gridCaption, static_cast<View*>(m_grid), m_plotCaption, m_plot })
        height += child->minimumHeight(width);
    return height;
}
