/*
 * Renders small view trees to images and checks single pixels, so that flipping, scale, stacking,
 * scrolling and clipping are tested through the whole path from view to encoded file. Swatches of
 * plain colour make each pixel tell which view painted it, and a green background shows where
 * nothing was painted. PNG results are decoded again with Cairo; for SVG and PDF only the mark of
 * the format is looked for.
 */
#include "platform/view/Render.h"

#include "support/ImageSurface.h"
#include "platform/view/ScrollView.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::ImageSurface;

// Fills a rectangle of its own drawing space with a colour.
class Swatch : public View {
public:
    // The rectangle is in the view's own space, so `flipped` decides whether its y counts from the
    // top or from the bottom of the frame.
    Swatch(Rect rect, Color color, bool flipped)
        : m_rect(rect)
        , m_color(color)
        , m_flipped(flipped)
    {
    }
    bool isFlipped() const override { return m_flipped; }
    void draw(GraphicsContext& context) override { context.fillRect(m_rect, m_color); }

private:
    Rect m_rect;
    Color m_color;
    bool m_flipped;
};

constexpr Color red { 1, 0, 0, 1 };
constexpr Color blue { 0, 0, 1, 1 };

// Owns the decoded surface and releases it when the test leaves its scope.
struct Decoded {
    cairo_surface_t* image;
    explicit Decoded(const std::string& png)
        : image(ImageSurface::decodePng(png))
    {
    }
    ~Decoded() { cairo_surface_destroy(image); }
    testing::Rgba at(int x, int y) const { return ImageSurface::pixelOf(image, x, y); }
};

bool isColor(testing::Rgba pixel, int red, int green, int blue)
{
    // Exact values are fair because the tests sample inside plain areas, away from blended edges.
    return pixel.red == red && pixel.green == green && pixel.blue == blue && pixel.alpha == 255;
}

TEST(RenderViewTree, unflippedViewsDrawFromTheirBottomLeftAndFlippedOnesFromTheirTopLeft)
{
    View root({ 0, 0, 100, 100 });
    root.addChild(std::make_unique<Swatch>(Rect(0, 0, 10, 10), red, false)).setFrame({ 0, 0, 50, 50 });
    root.addChild(std::make_unique<Swatch>(Rect(0, 0, 10, 10), blue, true)).setFrame({ 50, 50, 50, 50 });
    const auto png = renderViewTree(root, { .format = ImageFormat::png, .background = { 0, 1, 0, 1 } });
    ASSERT_TRUE(png);
    Decoded image(*png);
    // The red view is 50 high and unflipped, so its square fills the image rows 40 to 50, and row
    // 5 shows the background. The blue one is flipped and starts at its own top, row 50.
    EXPECT_TRUE(isColor(image.at(5, 45), 255, 0, 0));
    EXPECT_TRUE(isColor(image.at(5, 5), 0, 255, 0));
    EXPECT_TRUE(isColor(image.at(55, 55), 0, 0, 255));
    EXPECT_TRUE(isColor(image.at(55, 95), 0, 255, 0));
}

TEST(RenderViewTree, childrenDrawOverTheirParentAndAtTheScale)
{
    View root({ 0, 0, 40, 20 });
    auto& parent = root.addChild(std::make_unique<Swatch>(Rect(0, 0, 40, 20), red, true));
    parent.setFrame({ 0, 0, 40, 20 });
    parent.addChild(std::make_unique<Swatch>(Rect(0, 0, 10, 10), blue, true)).setFrame({ 10, 5, 10, 10 });
    const auto png = renderViewTree(root, { .format = ImageFormat::png, .scale = 2 });
    ASSERT_TRUE(png);
    Decoded image(*png);
    EXPECT_EQ(cairo_image_surface_get_width(image.image), 80);
    // At scale 2 the child's left edge at 10 pt falls on pixel 20 and its top at 5 pt on pixel 10.
    // Pixel 21 is thus just inside it, and pixel 19 still shows the parent.
    EXPECT_TRUE(isColor(image.at(21, 11), 0, 0, 255));
    EXPECT_TRUE(isColor(image.at(19, 11), 255, 0, 0));
}

TEST(RenderViewTree, aScrollViewClipsAndScrollsItsDocument)
{
    View root({ 0, 0, 40, 40 });
    auto& scroll = root.addChild(std::make_unique<ScrollView>());
    scroll.setFrame({ 0, 10, 40, 20 });
    auto document = std::make_unique<Swatch>(Rect(0, 0, 40, 100), red, true);
    document->setFixedHeight(100);
    // The stripe is added while `document` still owns the view; the move into the scroll view
    // leaves that pointer empty.
    document->addChild(std::make_unique<Swatch>(Rect(0, 0, 40, 10), blue, true)).setFrame({ 0, 30, 40, 10 });
    scroll.setDocumentView(std::move(document));
    root.layout();
    // The scroll view starts at image row 10, so row y shows the document's row 25 + (y - 10): 12
    // gives 27, and 17 gives 32, inside the blue stripe from 30 to 40.
    scroll.scrollTo(25);
    const auto png = renderViewTree(root, { .format = ImageFormat::png, .background = { 0, 1, 0, 1 } });
    ASSERT_TRUE(png);
    Decoded image(*png);
    EXPECT_TRUE(isColor(image.at(5, 5), 0, 255, 0)); // above the scroll view
    EXPECT_TRUE(isColor(image.at(5, 12), 255, 0, 0)); // document row 27
    EXPECT_TRUE(isColor(image.at(5, 17), 0, 0, 255)); // document row 32
    EXPECT_TRUE(isColor(image.at(5, 35), 0, 255, 0)); // below: clipped
}

TEST(RenderViewTree, vectorFormatsAndAnEmptyRoot)
{
    View root({ 0, 0, 30, 20 });
    root.addChild(std::make_unique<Swatch>(Rect(0, 0, 10, 10), red, false)).setFrame({ 0, 0, 30, 20 });
    const auto svg = renderViewTree(root, { .format = ImageFormat::svg });
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->find("<svg"), std::string::npos);
    const auto pdf = renderViewTree(root, { .format = ImageFormat::pdf });
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->rfind("%PDF-", 0), 0u);

    View empty;
    // A view without a size has nothing to render, and the result is empty instead of an image of
    // no pixels.
    EXPECT_FALSE(renderViewTree(empty, {}));
}

} // namespace
} // namespace platform
