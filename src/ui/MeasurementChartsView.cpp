/*
 * Places a caption and picture pair for the patch grid and another for the 3D plot in one of three
 * arrangements, chosen on each layout pass from the fill flag and the view's shape. The grid is
 * asked how much of an offered area its swatches really use, and the plot receives what is left.
 * The fitting and minimum heights are those of the stacked arrangement, whichever one is then laid
 * out.
 */
#include "ui/MeasurementChartsView.h"

#include "platform/view/StackView.h"

#include <algorithm>
#include <tuple>

using platform::Size;
using platform::View;

namespace {

// The 3D plot's drawing is about this much wider than tall, so a wide area
// gives it more room than its height alone.
constexpr double plotDrawingAspect = 4.0 / 3.0;

} // namespace

// The view's child list owns the four views; the members are plain pointers into it. Members
// initialise in the order the class declares them, which makes the children's order grid caption,
// grid, plot caption, plot.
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
    // The fill flag wins over the shape. An exactly square view is not wider than tall, so it
    // stacks.
    if (m_fillsArea)
        layOutFilling(size);
    else if (size.width > size.height)
        layOutSideBySide(size);
    else
        layOutStacked(size);
}

void QLMeasurementChartsView::layOutSideBySide(Size size)
{
    // The taller caption sets the height of both, so that the grid and the plot start on the same
    // line.
    const double captionHeight = std::max(m_gridCaption->fittingHeight(size.width), m_plotCaption->fittingHeight(size.width));
    const double below = captionHeight + spacing;
    const double height = std::max(0.0, size.height - below);
    const double shared = std::max(0.0, size.width - columnGap);
    // In a view of 1000 by 400 with captions 20 high, height is 372 and shared 984: the plot
    // claims 372 and the grid is offered 612. If the swatches use only 500 of that, the plot ends
    // up 484 wide.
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
    // The cast gives the four pointers one common type, which a braced list in a loop needs. The
    // loop that sets the frames must list the views in this same order, since heights are matched
    // to them by index.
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

// Tries both arrangements at every whole unit of split, keeps the best score, then sets the frames
// once from the winner.
void QLMeasurementChartsView::layOutFilling(Size size)
{
    const double captionHeight = std::max(m_gridCaption->fittingHeight(size.width), m_plotCaption->fittingHeight(size.width));
    // A split that lets the pictures reach the bottom beats any that leaves
    // an empty band below them; among equals, the one with the most room.
    struct Split {
        bool reachesBottom = false;
        // Below the room of a real split, so the first candidate replaces it even when its room is
        // zero.
        double room = -1;
        bool sideBySide = false;
        // The grid's width when side by side, its height when stacked.
        double gridExtent = 0;
        bool operator<(const Split& other) const
        {
            return std::tie(reachesBottom, room) < std::tie(other.reachesBottom, other.room);
        }
    };
    // Scores one split, with height measured from the top of the pictures' area. A plot frame of
    // 400 by 372 holds a drawing 400 wide and 300 tall; centred, it leaves 36 below, so it ends at
    // 336. Side by side, the swatches may reach the bottom instead.
    const auto split = [](Size swatches, Size plot, double height, bool sideBySide, double gridExtent) {
        const double plotScale = std::min(plot.width, plot.height * plotDrawingAspect);
        // The plot's drawing stands in the middle of its frame.
        const double plotBottom = height - (plot.height - plotScale / plotDrawingAspect) / 2;
        const double bottom = std::max(plotBottom, sideBySide ? swatches.height : 0.0);
        // Within one unit counts as reaching the bottom. Room is a product, so a split that leaves
        // either picture no size scores zero.
        return Split { bottom >= height - 1, swatches.width * swatches.height * plotScale * plotScale, sideBySide,
            gridExtent };
    };
    Split best;

    // Side by side, the plot on the right; the grid gives back what its
    // swatches cannot use.
    const double sideHeight = std::max(0.0, size.height - captionHeight - spacing);
    const double shared = std::max(0.0, size.width - columnGap);
    for (double plotWidth = 0; plotWidth <= shared; plotWidth += 1) {
        const Size swatches = m_grid->swatchesSize({ shared - plotWidth, sideHeight });
        // std::max keeps its first argument on a tie, so the earlier split stays; side by side
        // therefore wins over an equal stacked one.
        best = std::max(best, split(swatches, { shared - swatches.width, sideHeight }, sideHeight, true, swatches.width));
    }

    // One above the other: the grid as tall as its swatches, the plot below.
    const double stackedHeight = std::max(0.0, size.height - 2 * captionHeight - 3 * spacing);
    for (double gridHeight = 0; gridHeight <= stackedHeight; gridHeight += 1) {
        const Size swatches = m_grid->swatchesSize({ size.width, gridHeight });
        best = std::max(best,
            split(swatches, { size.width, stackedHeight - swatches.height }, stackedHeight, false, swatches.height));
    }

    const double below = captionHeight + spacing;
    if (best.sideBySide) {
        const double gridWidth = best.gridExtent;
        const double plotX = gridWidth + columnGap;
        const double plotWidth = std::max(0.0, size.width - plotX);
        m_gridCaption->setFrame({ 0, 0, gridWidth, captionHeight });
        m_grid->setFrame({ 0, below, gridWidth, sideHeight });
        m_plotCaption->setFrame({ plotX, 0, plotWidth, captionHeight });
        m_plot->setFrame({ plotX, below, plotWidth, sideHeight });
        return;
    }
    const double gridHeight = best.gridExtent;
    // For a height of 400, captions of 20 and a grid of 150, the plot's caption starts at 186 and
    // the plot at 214; its height of 336 - 150 = 186 ends exactly at 400.
    const double plotCaptionY = below + gridHeight + spacing;
    m_gridCaption->setFrame({ 0, 0, size.width, captionHeight });
    m_grid->setFrame({ 0, below, size.width, gridHeight });
    m_plotCaption->setFrame({ 0, plotCaptionY, size.width, captionHeight });
    m_plot->setFrame({ 0, plotCaptionY + below, size.width, stackedHeight - gridHeight });
}

double QLMeasurementChartsView::contentFittingHeight(double width) const
{
    // Three gaps separate the four stacked views.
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
