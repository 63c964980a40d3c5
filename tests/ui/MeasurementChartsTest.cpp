// Measured charts fill the preview: the patch grid and the 3D plot side by
// side on a wide canvas, the plot framed to the patches.

#include "loading/loadDocument.h"
#include "platform/scene/Projection.h"
#include "ui/LabScatter.h"
#include "ui/MeasurementChartsView.h"
#include "ui/PreviewBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using platform::Rect;
using platform::Size;
using platform::View;

// The preview of `path` laid out as the programs lay it out on a canvas of
// `canvas` points: 16 pt from the top and bottom, 18 from the sides.
std::unique_ptr<View> preview(const std::string& path, Size canvas)
{
    auto root = std::make_unique<View>(Rect { { 0, 0 }, canvas });
    auto content = makePreviewView(loadDocument(platform::FileURL::fromPath(path)));
    content->pinToParent({ 16, 18, 16, 18 });
    root->addChild(std::move(content));
    root->layout();
    return root;
}

template<typename T>
const T* find(const View& view)
{
    if (const auto* match = dynamic_cast<const T*>(&view))
        return match;
    for (const auto& child : view.children()) {
        if (const auto* found = find<T>(*child))
            return found;
    }
    return nullptr;
}

// The share of the plot's area that the box around its drawn samples (as
// discs of their projected radius) covers, with the camera as placed.
double cloudCoverage(const QLLabScatterView& plot)
{
    using namespace platform::scene;
    const Size viewport = plot.bounds().size;
    const Projection projection = makeProjection(plot.camera(), viewport);
    const Scene& scene = plot.scene();
    const auto world = scene.worldTransforms();
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (NodeId id = 0; id < scene.size(); ++id) {
        const auto& node = scene.node(id);
        const auto* sphere = node.geometry ? std::get_if<Sphere>(&node.geometry->shape) : nullptr;
        if (!sphere || !node.parent || scene.node(*node.parent).children.size() < 3)
            continue;
        const auto projected = project(projection, world[id].translation);
        if (!projected)
            continue;
        const double radius = projection.focalLength * sphere->radius / projected->depth;
        minX = std::min(minX, projected->point.x - radius);
        maxX = std::max(maxX, projected->point.x + radius);
        minY = std::min(minY, projected->point.y - radius);
        maxY = std::max(maxY, projected->point.y + radius);
    }
    const double width = std::clamp(maxX, 0.0, viewport.width) - std::clamp(minX, 0.0, viewport.width);
    const double height = std::clamp(maxY, 0.0, viewport.height) - std::clamp(minY, 0.0, viewport.height);
    return width * height / (viewport.width * viewport.height);
}

struct Chart {
    const char* name;
    std::string path;
};

class ChartPreview : public testing::TestWithParam<Chart> { };

TEST_P(ChartPreview, CloudCoversAtLeastTwoFifthsOfItsPanelAtTheDefaultSize)
{
    const auto root = preview(GetParam().path, { 760, 540 });
    const auto* plot = find<QLLabScatterView>(*root);
    ASSERT_TRUE(plot);
    const double coverage = cloudCoverage(*plot);
    EXPECT_GE(coverage, 0.4);
}

// Wide: the grid on the left, the plot on the right, both under their
// captions and as tall as the space below them. Tall: one above the other.
TEST(ChartLayout, SideBySideWhenWideOneAboveTheOtherWhenTall)
{
    const std::string path = INKPEEK_SOURCE_DIR "/examples/rag-photo-chart.cgats";
    const auto wide = preview(path, { 760, 540 });
    const auto* charts = find<QLMeasurementChartsView>(*wide);
    ASSERT_TRUE(charts);
    const auto* grid = find<QLPatchGridView>(*charts);
    const auto* plot = find<QLLabScatterView>(*charts);
    ASSERT_TRUE(grid && plot);
    const Rect gridFrame = grid->frameInRoot(), plotFrame = plot->frameInRoot(), chartsFrame = charts->frameInRoot();
    EXPECT_DOUBLE_EQ(gridFrame.minY(), plotFrame.minY());
    EXPECT_DOUBLE_EQ(gridFrame.maxY(), chartsFrame.maxY());
    EXPECT_DOUBLE_EQ(plotFrame.maxY(), chartsFrame.maxY());
    EXPECT_DOUBLE_EQ(plotFrame.minX(), gridFrame.maxX() + QLMeasurementChartsView::columnGap);
    EXPECT_DOUBLE_EQ(plotFrame.maxX(), chartsFrame.maxX());
    // The chart's 12 columns of 9 rows fill the grid's width.
    EXPECT_DOUBLE_EQ(grid->swatchesSize(gridFrame.size).width, gridFrame.width());

    const auto tall = preview(path, { 540, 760 });
    const auto* tallGrid = find<QLPatchGridView>(*tall);
    const auto* tallPlot = find<QLLabScatterView>(*tall);
    EXPECT_DOUBLE_EQ(tallGrid->frameInRoot().width(), 504);
    EXPECT_DOUBLE_EQ(tallPlot->frameInRoot().width(), 504);
    EXPECT_GT(tallPlot->frameInRoot().minY(), tallGrid->frameInRoot().maxY());
    EXPECT_DOUBLE_EQ(tallPlot->frameInRoot().maxY(), 744);
}

// The plot is framed again when the window changes size, until the user
// turns it; a reset frames it again.
TEST(ChartLayout, PlotFollowsTheSizeUntilTurned)
{
    const auto root = preview(INKPEEK_SOURCE_DIR "/examples/rag-photo-chart.cgats", { 760, 540 });
    auto* plot = const_cast<QLLabScatterView*>(find<QLLabScatterView>(*root));
    ASSERT_TRUE(plot);
    const auto framed = plot->camera();
    root->setFrame({ 0, 0, 900, 540 });
    root->layout();
    EXPECT_NE(plot->camera(), framed);
    plot->orbit({ 30, 0 });
    const auto turned = plot->camera();
    root->setFrame({ 0, 0, 760, 540 });
    root->layout();
    EXPECT_EQ(plot->camera(), turned);
    plot->resetCamera();
    EXPECT_GE(cloudCoverage(*plot), 0.4);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ChartPreview,
    testing::Values(Chart { "rgb_chart_on_chart_rows", INKPEEK_SOURCE_DIR "/examples/rag-photo-chart.cgats" },
        Chart { "profiling_chart_of_numbered_patches", INKPEEK_TEST_DATA "/ui/numbered-rgb-chart-512.cgats" },
        Chart { "it8_reference_in_xyz", INKPEEK_TEST_DATA "/measurement/it8-reference-xyz.it8" },
        Chart { "cgats_with_lab", INKPEEK_TEST_DATA "/measurement/cgats17-lab.cgats" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
