#include "ui/MeasurementChartsView.h"

#include "platform/view/StackView.h"

#include <algorithm>

using platform::Size;
using platform::View;

namespace {

// The 3D plot's drawing is about this much wider than tall, so a wide area
// gives it more room than its height alone.
constexpr double plotDrawingAspect = 4.0 / 3.0;

} // namespace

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
    if (m_fillsArea)
        layOutFilling(size);
    else if (size.width > size.height)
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

void QLMeasurementChartsView::layOutFilling(Size size)
{
    const double captionHeight = std::max(m_gridCaption->fittingHeight(size.width), m_plotCaption->fittingHeight(size.width));
    const auto room = [](Size swatches, Size plot) {
        const double plotScale = std::min(plot.width, plot.height * plotDrawingAspect);
        return swatches.width * swatches.height * plotScale * plotScale;
    };

    // Side by side, the plot on the right; the grid gives back what its
    // swatches cannot use.
    const double sideHeight = std::max(0.0, size.height - captionHeight - spacing);
    const double shared = std::max(0.0, size.width - columnGap);
    double bestSideRoom = -1;
    double bestGridWidth = 0;
    for (double plotWidth = 0; plotWidth <= shared; plotWidth += 1) {
        const Size swatches = m_grid->swatchesSize({ shared - plotWidth, sideHeight });
        const double candidate = room(swatches, { shared - swatches.width, sideHeight });
        if (candidate > bestSideRoom) {
            bestSideRoom = candidate;
            bestGridWidth = swatches.width;
        }
    }

    // One above the other: the grid as tall as its swatches, the plot below.
    const double stackedHeight = std::max(0.0, size.height - 2 * captionHeight - 3 * spacing);
    double bestStackedRoom = -1;
    double bestGridHeight = 0;
    for (double gridHeight = 0; gridHeight <= stackedHeight; gridHeight += 1) {
        const Size swatches = m_grid->swatchesSize({ size.width, gridHeight });
        const double candidate = room(swatches, { size.width, stackedHeight - swatches.height });
        if (candidate > bestStackedRoom) {
            bestStackedRoom = candidate;
            bestGridHeight = swatches.height;
        }
    }

    const double below = captionHeight + spacing;
    if (bestSideRoom > bestStackedRoom) {
        const double plotX = bestGridWidth + columnGap;
        const double plotWidth = std::max(0.0, size.width - plotX);
        m_gridCaption->setFrame({ 0, 0, bestGridWidth, captionHeight });
        m_grid->setFrame({ 0, below, bestGridWidth, sideHeight });
        m_plotCaption->setFrame({ plotX, 0, plotWidth, captionHeight });
        m_plot->setFrame({ plotX, below, plotWidth, sideHeight });
        return;
    }
    const double plotCaptionY = below + bestGridHeight + spacing;
    m_gridCaption->setFrame({ 0, 0, size.width, captionHeight });
    m_grid->setFrame({ 0, below, size.width, bestGridHeight });
    m_plotCaption->setFrame({ 0, plotCaptionY, size.width, captionHeight });
    m_plot->setFrame({ 0, plotCaptionY + below, size.width, stackedHeight - bestGridHeight });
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
