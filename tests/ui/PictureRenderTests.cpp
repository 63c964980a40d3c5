// The picture views drawn for real through Cairo, checked at known pixels
// where the colour is the point.

#include "color/labToDisplayColor.h"
#include "platform/view/Render.h"
#include "support/ImageSurface.h"
#include "ui/ColorRampView.h"
#include "ui/CurveGraphView.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::ImageSurface;
using platform::testing::Rgba;

constexpr int width = 200;
constexpr int height = 30;

// Draws `view` filling a root of 200 × 30 points on white.
void render(std::unique_ptr<platform::View> view, ImageSurface& image)
{
    platform::View root({ 0, 0, width, height });
    auto& child = root.addChild(std::move(view));
    child.setFrame({ 0, 0, width, height });
    root.layout();
    image.context().paint({ 1, 1, 1, 1 });
    platform::drawViewTree(root, image.context());
}

void expectColor(Rgba pixel, platform::Color expected, int tolerance = 2)
{
    EXPECT_NEAR(pixel.red, expected.red * 255, tolerance);
    EXPECT_NEAR(pixel.green, expected.green * 255, tolerance);
    EXPECT_NEAR(pixel.blue, expected.blue * 255, tolerance);
}

std::unique_ptr<QLColorRampView> ramp(std::vector<QLLab> labs)
{
    auto view = std::make_unique<QLColorRampView>();
    view->setLabs(std::move(labs));
    return view;
}

TEST(ColorRampPixels, TwoSamplesBlendFromLeftToRight)
{
    ImageSurface image(width, height);
    render(ramp({ { 50, 80, 0 }, { 50, 0, -80 } }), image);
    // One point in from each side the blend has moved 1/200 of the way.
    expectColor(image.pixel(2, 15), labToDisplayColor(50, 80, 0, 1), 4);
    expectColor(image.pixel(width - 3, 15), labToDisplayColor(50, 0, -80, 1), 4);
    const Rgba middle = image.pixel(width / 2, 15);
    EXPECT_GT(middle.green, 0); // neither end: a mix
}

TEST(ColorRampPixels, OneSampleFillsTheStrip)
{
    ImageSurface image(width, height);
    render(ramp({ { 70, -20, 40 } }), image);
    for (int x : { 3, width / 2, width - 4 })
        expectColor(image.pixel(x, 15), labToDisplayColor(70, -20, 40, 1));
}

TEST(ColorRampPixels, NoSamplesShowTheQuaternaryFillAndRoundedCorners)
{
    ImageSurface image(width, height);
    render(ramp({}), image);
    // Black at alpha 0.1 over white.
    const Rgba inside = image.pixel(width / 2, 15);
    EXPECT_NEAR(inside.red, 230, 2);
    // The corner lies outside the radius-4 outline: untouched white.
    const Rgba corner = image.pixel(0, 0);
    EXPECT_EQ(corner.red, 255);
    EXPECT_EQ(corner.green, 255);
}

TEST(CurveGraphPixels, LineInTheSeriesColourInsideThePlot)
{
    ImageSurface image(width, 150);
    platform::View root({ 0, 0, width, 150 });
    auto graph = std::make_unique<QLCurveGraphView>();
    // A flat line at 50 in pure red.
    graph->setSeries({ { std::string("R"), { 50, 50, 50 }, { 1, 0, 0, 1 } } });
    graph->setShowLegend(false);
    auto& view = root.addChild(std::move(graph));
    view.setFrame({ 0, 0, width, 150 });
    image.context().paint({ 1, 1, 1, 1 });
    platform::drawViewTree(root, image.context());
    // The plot spans y = 8 ... 134 from the top (margins 8 top, 16 bottom);
    // 50 lies halfway: row 71.
    const Rgba onLine = image.pixel(width / 2, 71);
    EXPECT_GT(onLine.red, 200);
    EXPECT_LT(onLine.green, 80);
    // Well above the line: the text background (white in light).
    const Rgba above = image.pixel(width / 2 + 5, 30);
    EXPECT_GT(above.green, 200);
}

} // namespace
