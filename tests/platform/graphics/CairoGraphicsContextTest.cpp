#include "platform/graphics/CairoGraphicsContext.h"

#include "support/ImageSurface.h"
#include "platform/graphics/TextMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace platform {
namespace {

using testing::ImageSurface;
using testing::Rgba;

constexpr Color red { 1, 0, 0, 1 };
constexpr Color blue { 0, 0, 1, 1 };
constexpr Color black { 0, 0, 0, 1 };

void expectPixel(Rgba actual, Rgba expected, int tolerance = 2)
{
    EXPECT_NEAR(actual.red, expected.red, tolerance);
    EXPECT_NEAR(actual.green, expected.green, tolerance);
    EXPECT_NEAR(actual.blue, expected.blue, tolerance);
    EXPECT_NEAR(actual.alpha, expected.alpha, tolerance);
}

// A space with y growing upward over a surface of `height` rows, as an
// unflipped view gets it.
void flipUpward(CairoGraphicsContext& context, double height)
{
    context.translate(0, height);
    context.scale(1, -1);
}

TEST(CairoGraphicsContext, fillsARectangleOnWholePixels)
{
    ImageSurface image(20, 20);
    image.context().fillRect({ 5, 5, 10, 4 }, red);
    expectPixel(image.pixel(5, 5), { 255, 0, 0, 255 });
    expectPixel(image.pixel(14, 8), { 255, 0, 0, 255 });
    expectPixel(image.pixel(15, 8), { 0, 0, 0, 0 });
    expectPixel(image.pixel(5, 9), { 0, 0, 0, 0 });
}

TEST(CairoGraphicsContext, unflippedSpaceHasItsOriginAtTheBottomLeft)
{
    ImageSurface image(20, 20);
    flipUpward(image.context(), 20);
    image.context().fillRect({ 0, 0, 4, 4 }, red);
    expectPixel(image.pixel(1, 18), { 255, 0, 0, 255 });
    expectPixel(image.pixel(1, 1), { 0, 0, 0, 0 });
}

// A rectangle snapped to the grid that the context reports lands on whole
// pixels, in an upward space at scale 1.5 as much as in the plain one.
TEST(CairoGraphicsContext, pixelGridOfAnImageFollowsTheTransform)
{
    ImageSurface image(30, 30);
    image.context().scale(1.5, 1.5);
    flipUpward(image.context(), 20);
    const auto grid = image.context().pixelGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(*grid, (PixelGrid { 1.5, -1.5, 0, 30 }));
    EXPECT_DOUBLE_EQ(grid->pixelLength(), 1 / 1.5);
    const Rect snapped = grid->snapped({ 2.1, 3.3, 4.2, 2.9 });
    // Device edges 3.15 → 3, 9.45 → 9 across; 25.05 → 25, 20.7 → 21 down.
    EXPECT_DOUBLE_EQ(snapped.minX(), 2);
    EXPECT_DOUBLE_EQ(snapped.maxX(), 6);
    EXPECT_DOUBLE_EQ(snapped.minY(), 10.0 / 3);
    EXPECT_DOUBLE_EQ(snapped.maxY(), 6);
    image.context().fillRect(snapped, red);
    // Whole pixels: columns 3 to 8 and rows 21 to 24, nothing half-covered.
    expectPixel(image.pixel(3, 21), { 255, 0, 0, 255 });
    expectPixel(image.pixel(8, 24), { 255, 0, 0, 255 });
    expectPixel(image.pixel(2, 22), { 0, 0, 0, 0 });
    expectPixel(image.pixel(9, 22), { 0, 0, 0, 0 });
    expectPixel(image.pixel(5, 20), { 0, 0, 0, 0 });
    expectPixel(image.pixel(5, 25), { 0, 0, 0, 0 });
}

TEST(CairoGraphicsContext, clipsToAPathUntilRestored)
{
    ImageSurface image(20, 20);
    image.context().save();
    image.context().clip(Path::rect({ 0, 0, 10, 20 }));
    image.context().fillRect({ 0, 0, 20, 10 }, red);
    image.context().restore();
    image.context().fillRect({ 0, 10, 20, 10 }, blue);
    expectPixel(image.pixel(5, 5), { 255, 0, 0, 255 });
    expectPixel(image.pixel(15, 5), { 0, 0, 0, 0 });
    expectPixel(image.pixel(15, 15), { 0, 0, 255, 255 });
}

TEST(CairoGraphicsContext, strokesCentredOnThePath)
{
    ImageSurface image(20, 20);
    Path line;
    line.moveTo({ 0, 10 });
    line.lineTo({ 20, 10 });
    image.context().stroke(line, black, { .lineWidth = 2, .join = LineJoin::round, .cap = LineCap::butt });
    expectPixel(image.pixel(10, 9), { 0, 0, 0, 255 });
    expectPixel(image.pixel(10, 10), { 0, 0, 0, 255 });
    expectPixel(image.pixel(10, 8), { 0, 0, 0, 0 });
    expectPixel(image.pixel(10, 11), { 0, 0, 0, 0 });
}

TEST(CairoGraphicsContext, linearGradientRunsThroughItsStopsAndPaintsNothingBeyond)
{
    ImageSurface image(100, 10);
    image.context().drawLinearGradient({ { 0, red }, { 1, blue } }, { 10, 5 }, { 90, 5 });
    expectPixel(image.pixel(10, 5), { 253, 0, 2, 255 }, 4);
    expectPixel(image.pixel(89, 5), { 2, 0, 253, 255 }, 4);
    // Half-way the sRGB values are mixed half and half.
    expectPixel(image.pixel(50, 5), { 127, 0, 128, 255 }, 3);
    expectPixel(image.pixel(5, 5), { 0, 0, 0, 0 });
    expectPixel(image.pixel(95, 5), { 0, 0, 0, 0 });
}

TEST(CairoGraphicsContext, gradientStopsOutOfOrderDoNotBreakDrawing)
{
    ImageSurface image(10, 10);
    image.context().drawLinearGradient({ { 0.8, red }, { 0.2, blue }, { 1, blue } }, { 0, 0 }, { 10, 0 });
    EXPECT_EQ(cairo_status(image.context().cairo()), CAIRO_STATUS_SUCCESS);
    expectPixel(image.pixel(0, 5), { 255, 0, 0, 255 });
}

TEST(CairoGraphicsContext, radialGradientFromFocusToCircleKeepsTheLastColourOutside)
{
    ImageSurface image(40, 40);
    image.context().fillRadialGradient(
        Path::rect({ 0, 0, 40, 40 }), { { 0, red }, { 1, blue } }, { 20, 20 }, { 20, 20 }, 10);
    expectPixel(image.pixel(20, 20), { 255, 0, 0, 255 }, 20);
    expectPixel(image.pixel(35, 20), { 0, 0, 255, 255 });
    expectPixel(image.pixel(0, 0), { 0, 0, 255, 255 });
}

TEST(CairoGraphicsContext, aNonFinitePointLeavesAGapInsteadOfSpoilingThePath)
{
    ImageSurface image(30, 10);
    Path path;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    path.moveTo({ 0, 5 });
    path.lineTo({ 10, 5 });
    path.lineTo({ nan, 5 });
    path.lineTo({ 20, 5 });
    path.lineTo({ 30, 5 });
    image.context().stroke(path, black, { .lineWidth = 2 });
    EXPECT_EQ(cairo_status(image.context().cairo()), CAIRO_STATUS_SUCCESS);
    expectPixel(image.pixel(5, 5), { 0, 0, 0, 255 });
    expectPixel(image.pixel(15, 5), { 0, 0, 0, 0 });
    expectPixel(image.pixel(25, 5), { 0, 0, 0, 255 });
}

// A raster device gets a line without the points that make no difference;
// the ones that do (a spike of one value, a corner, a gap) must stay.
TEST(CairoGraphicsContext, aLineOfManyPointsKeepsItsSpikeCornerAndGap)
{
    ImageSurface image(60, 30);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Path path;
    path.moveTo({ 0, 20 });
    for (int x = 1; x <= 40; ++x) {
        if (x == 30) {
            path.lineTo({ nan, 20 });
            continue;
        }
        // One value far above the rest.
        path.lineTo({ static_cast<double>(x), x == 10 ? 2.0 : 20.0 });
    }
    for (int y = 19; y >= 5; --y)
        path.lineTo({ 40, static_cast<double>(y) });
    image.context().stroke(path, black, { .lineWidth = 2 });
    expectPixel(image.pixel(10, 3), { 0, 0, 0, 255 }, 60);
    expectPixel(image.pixel(20, 20), { 0, 0, 0, 255 });
    expectPixel(image.pixel(30, 20), { 0, 0, 0, 0 });
    expectPixel(image.pixel(35, 20), { 0, 0, 0, 255 });
    expectPixel(image.pixel(40, 6), { 0, 0, 0, 255 });
    // The mitred corner's outer pixel, beyond both straight stretches.
    expectPixel(image.pixel(40, 20), { 0, 0, 0, 255 });
    expectPixel(image.pixel(45, 6), { 0, 0, 0, 0 });
}

// A line whose points wander by less than a twentieth of a pixel reaches
// the raster as the straight line itself: the same pixels, where the
// wandering points would shade its edges a few levels apart.
TEST(CairoGraphicsContext, pointsTooCloseToALineToShowAreLeftOutOnARaster)
{
    ImageSurface straight(40, 20);
    ImageSurface wandering(40, 20);
    Path line;
    line.moveTo({ 0, 10.3 });
    line.lineTo({ 40, 10.3 });
    Path points;
    points.moveTo({ 0, 10.3 });
    for (int x = 1; x <= 40; ++x)
        points.lineTo({ static_cast<double>(x), x % 2 == 0 ? 10.3 : 10.34 });
    straight.context().stroke(line, black, { .lineWidth = 3 });
    wandering.context().stroke(points, black, { .lineWidth = 3 });
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(straight.pixel(x, y).alpha, wandering.pixel(x, y).alpha) << x << ", " << y;
    }
}

// A thumbnail's coarse antialiasing reaches its shaded discs too: their
// edges take the coarse grid's few levels of coverage (a fine grid gives
// many), as the rest of the picture's edges do.
TEST(CairoGraphicsContext, aShadedDiscIsAntialiasedOnTheTargetsGrid)
{
    for (const cairo_antialias_t antialias : { CAIRO_ANTIALIAS_FAST, CAIRO_ANTIALIAS_DEFAULT }) {
        SCOPED_TRACE(antialias);
        ImageSurface image(24, 24);
        cairo_set_antialias(image.context().cairo(), antialias);
        const Color clear { 0, 0, 0, 0 };
        image.context().fillShadedDisc({ .center = { 12.25, 11.75 },
            .radius = 8.125,
            .color = black,
            .focus = { 12.25, 11.75 },
            .shade = { { 0, clear }, { 1, clear } } });
        std::set<int> levels;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x)
                levels.insert(image.pixel(x, y).alpha);
        }
        // The coarse grid's 16 samples give steps of 16.
        const bool coarse = std::all_of(levels.begin(), levels.end(), [](int a) { return a % 16 == 0 || a == 255; });
        EXPECT_EQ(coarse, antialias == CAIRO_ANTIALIAS_FAST) << levels.size() << " levels";
    }
}

// The shade is cut to the disc, wherever in its pixel the disc lies, and its
// highlight sits at the focus.
TEST(CairoGraphicsContext, aShadedDiscsShadeStaysInsideTheDiscWithItsHighlightAtTheFocus)
{
    constexpr Color white { 1, 1, 1, 1 };
    for (const double offset : { 0.0, 0.3, 0.55, 0.8 }) {
        SCOPED_TRACE(offset);
        ImageSurface image(40, 40);
        const Point center { 20 + offset, 20 - offset };
        image.context().fillShadedDisc({ .center = center,
            .radius = 8,
            .color = blue,
            .focus = { center.x - 4, center.y - 4 },
            .shade = { { 0, white }, { 1, { 0, 0, 0, 0 } } } });
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (std::hypot(x + 0.5 - center.x, y + 0.5 - center.y) > 8.8) {
                    ASSERT_EQ(image.pixel(x, y).alpha, 0) << x << ", " << y;
                }
            }
        }
        const Rgba highlight = image.pixel(static_cast<int>(center.x - 4), static_cast<int>(center.y - 4));
        const Rgba far = image.pixel(static_cast<int>(center.x + 4), static_cast<int>(center.y + 4));
        EXPECT_GT(highlight.red, 180);
        EXPECT_LT(far.red, 60);
        EXPECT_EQ(far.alpha, 255);
    }
}

// Where the ink of drawn text lies, in rows of the surface.
struct InkRows {
    double top = 0; // ink in the upper half of the text box
    double bottom = 0; // ink in the lower half
    int first = -1; // first and last row with ink
    int last = -1;
};

InkRows inkRows(ImageSurface& image, int width, int boxTop, int boxHeight)
{
    InkRows rows;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = image.pixel(x, y).alpha;
            if (alpha == 0)
                continue;
            (y < boxTop + boxHeight / 2 ? rows.top : rows.bottom) += alpha;
            if (rows.first < 0)
                rows.first = y;
            rows.last = y;
        }
    }
    return rows;
}

TEST(CairoGraphicsContext, textInAnUpwardSpaceIsUprightWithItsBoxBottomLeftAtTheOrigin)
{
    // A "T" has most of its ink in its bar, at the top: drawn mirrored the
    // bar would come out at the bottom.
    ImageSurface image(60, 200);
    const Font font { .size = 40 };
    const Size box = measureText("T", font);
    flipUpward(image.context(), 200);
    image.context().drawText("T", { 10, 100 }, font, black);
    const int boxTop = 100 - static_cast<int>(std::round(box.height));
    const InkRows rows = inkRows(image, 60, boxTop, static_cast<int>(box.height));
    EXPECT_GT(rows.top, 1.5 * rows.bottom);
    EXPECT_GE(rows.first, boxTop);
    EXPECT_LE(rows.last, 100);
}

TEST(CairoGraphicsContext, textInADownwardSpaceIsUprightWithItsBoxTopLeftAtTheOrigin)
{
    ImageSurface image(60, 200);
    const Font font { .size = 40 };
    const Size box = measureText("T", font);
    image.context().drawText("T", { 10, 100 }, font, black);
    const InkRows rows = inkRows(image, 60, 100, static_cast<int>(box.height));
    EXPECT_GT(rows.top, 1.5 * rows.bottom);
    EXPECT_GE(rows.first, 100);
    EXPECT_LE(rows.last, 100 + static_cast<int>(std::ceil(box.height)));
}

TEST(CairoGraphicsContext, textIsNeverReadAsMarkup)
{
    ImageSurface image(10, 10);
    const Font font;
    const double plain = image.context().measureText("<b>x</b>", font).width;
    EXPECT_GT(plain, 3 * image.context().measureText("x", font).width);
    image.context().drawText("<span foreground='red'>x", { 0, 0 }, font, black);
    EXPECT_EQ(cairo_status(image.context().cairo()), CAIRO_STATUS_SUCCESS);
}

} // namespace
} // namespace platform
