/*
 * Draws small pictures through a canvas and inspects the finished bytes as PNG, SVG or PDF. The
 * order is the same throughout: create the canvas, draw on its context, then call finish, which
 * yields the bytes or an empty result on failure. PNG output is decoded again to look at pixels,
 * while SVG and PDF are searched as text. Further tests send a PDF to a sink instead of memory and
 * try sizes and scales that create must refuse.
 */
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Path.h"
#include "support/ImageSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <limits>

namespace platform {
namespace {

// Returns an empty string if the canvas cannot be made or finished. ASSERT macros work only in
// functions returning void, hence EXPECT followed by an explicit return.
std::string drawSample(ImageFormat format, double scale = 1)
{
    auto canvas = Canvas::create({ .format = format, .size = { 40, 30 }, .scale = scale, .background = { 0, 1, 0, 1 } },
        Appearance::light());
    EXPECT_TRUE(canvas);
    if (!canvas)
        return {};
    canvas->context().fillRect({ 0, 0, 10, 10 }, { 1, 0, 0, 1 });
    canvas->context().drawText("Ink", { 12, 12 }, { .size = 10 }, { 0, 0, 0, 1 });
    auto bytes = canvas->finish();
    EXPECT_TRUE(bytes);
    return bytes.value_or(std::string());
}

// Lines are laid on pixels where there are pixels; vector files have none.
TEST(Canvas, onlyAPngHasAPixelGrid)
{
    for (const auto format : { ImageFormat::png, ImageFormat::svg, ImageFormat::pdf }) {
        auto canvas = Canvas::create({ .format = format, .size = { 40, 30 }, .scale = 2 }, Appearance::light());
        ASSERT_TRUE(canvas);
        const auto grid = canvas->context().pixelGrid();
        EXPECT_EQ(grid.has_value(), format == ImageFormat::png);
        if (grid) {
            // At scale 2 one pixel is 1/2 point long.
            EXPECT_DOUBLE_EQ(grid->pixelLength(), 0.5);
        }
        canvas->finish();
    }
}

TEST(Canvas, pngHasTheScaledSizeTheBackgroundAndTheDrawing)
{
    const std::string png = drawSample(ImageFormat::png, 2);
    // The eight-byte PNG signature. It holds no zero byte, so comparing with a plain literal
    // covers all of it.
    ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
    cairo_surface_t* image = testing::ImageSurface::decodePng(png);
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 80);
    EXPECT_EQ(cairo_image_surface_get_height(image), 60);
    // The red square of 10 points covers pixels 0 to 19 at scale 2, so 19 is its last pixel each
    // way and 21 lies on the green background, above the text that starts at row 24.
    const testing::Rgba inside = testing::ImageSurface::pixelOf(image, 19, 19);
    const testing::Rgba outside = testing::ImageSurface::pixelOf(image, 21, 2);
    EXPECT_EQ(inside.red, 255);
    EXPECT_EQ(inside.green, 0);
    EXPECT_EQ(outside.green, 255);
    EXPECT_EQ(outside.red, 0);
    cairo_surface_destroy(image);
}

// Coarse antialiasing is Cairo's 4 x 4 grid: at most 17 shades of a line's
// edge (a slanted line's edge pixels otherwise take many more).
TEST(Canvas, coarseAntialiasingGivesAnEdgeFewShades)
{
    // A pixel can have 0 to 16 of its 16 samples covered, which makes the 17 levels. The line
    // falls 36 points over 60, so its edge cuts pixels at many different offsets and the finer
    // setting has to exceed that number.
    for (const bool coarse : { false, true }) {
        auto canvas = Canvas::create(
            { .format = ImageFormat::png, .size = { 64, 64 }, .coarseAntialias = coarse }, Appearance::light());
        ASSERT_TRUE(canvas);
        Path line;
        line.moveTo({ 2, 5 });
        line.lineTo({ 62, 41 });
        canvas->context().stroke(line, { 0, 0, 0, 1 }, { .lineWidth = 1.3 });
        const auto png = canvas->finish();
        ASSERT_TRUE(png);
        cairo_surface_t* image = testing::ImageSurface::decodePng(*png);
        ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
        std::set<int> shades;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                shades.insert(testing::ImageSurface::pixelOf(image, x, y).red);
        cairo_surface_destroy(image);
        if (coarse)
            EXPECT_LE(shades.size(), 17u);
        else
            EXPECT_GT(shades.size(), 17u);
    }
}

TEST(Canvas, svgIsAnSvgDocumentOfThePointSize)
{
    const std::string svg = drawSample(ImageFormat::svg);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    ASSERT_EQ(svg.rfind("<?xml", 0), 0u);
    const size_t root = svg.find("<svg");
    ASSERT_NE(root, std::string::npos);
    // Cut down to the opening root tag, so that a width or height on some inner element cannot
    // satisfy the checks.
    const std::string rootTag = svg.substr(root, svg.find('>', root) - root);
    EXPECT_NE(rootTag.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(rootTag.find("width=\"40\""), std::string::npos);
    EXPECT_NE(rootTag.find("height=\"30\""), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST(Canvas, pdfHasItsHeaderAndTrailer)
{
    const std::string pdf = drawSample(ImageFormat::pdf);
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 40 30 ]"), std::string::npos);
    const size_t trailer = pdf.rfind("%%EOF");
    ASSERT_NE(trailer, std::string::npos);
    // The marker itself is five characters, which leaves room for at most two bytes of line ending
    // after it.
    EXPECT_LE(pdf.size() - trailer, 7u);
    EXPECT_NE(pdf.find("startxref"), std::string::npos);
}

TEST(Canvas, pdfStreamsItsPagesToTheSink)
{
    // Declared before the canvas, so it is destroyed after it: the sink holds a reference to this
    // string.
    std::string streamed;
    auto canvas = Canvas::create({ .format = ImageFormat::pdf,
                                     .size = { 40, 30 },
                                     .sink = [&](std::string_view bytes) {
                                         streamed.append(bytes);
                                         return true;
                                     } },
        Appearance::light());
    ASSERT_TRUE(canvas);
    for (int page = 0; page < 3; ++page) {
        // Called only between pages, as finish closes the last one: two calls and the finish make
        // the three pages counted below.
        if (page > 0)
            canvas->showPage();
        canvas->context().fillRect({ 0, 0, 10, 10 }, { 1, 0, 0, 1 });
    }
    // The bytes went to the sink, so success is an empty string, which is distinct from the empty
    // optional that reports failure.
    EXPECT_EQ(canvas->finish(), std::string());
    EXPECT_EQ(streamed.rfind("%PDF-", 0), 0u);
    EXPECT_NE(streamed.find("/Count 3"), std::string::npos);
}

TEST(Canvas, sinkThatFailsFailsTheDrawing)
{
    auto canvas = Canvas::create(
        { .format = ImageFormat::pdf, .size = { 40, 30 }, .sink = [](std::string_view) { return false; } },
        Appearance::light());
    ASSERT_TRUE(canvas);
    canvas->context().fillRect({ 0, 0, 10, 10 }, { 1, 0, 0, 1 });
    // A sink returning false does not stop the drawing calls; the failure shows up here, as a
    // result without a value.
    EXPECT_FALSE(canvas->finish());
}

struct BadCanvasCase {
    const char* name;
    Size size;
    double scale;
};

class CanvasRefuses : public ::testing::TestWithParam<BadCanvasCase> { };

TEST_P(CanvasRefuses, sizesThatMakeNoSurface)
{
    // Refusal means create returns something that tests false, rather than a canvas that fails
    // later on.
    EXPECT_FALSE(Canvas::create({ .format = ImageFormat::png, .size = GetParam().size, .scale = GetParam().scale },
        Appearance::light()));
}

// NaN is a case of its own because each ordered comparison with it is false, so a bare "width <=
// 0" check would let it through. In the last case neither number is bad alone: 20000 points at
// scale 2 make 40000 pixels, above the 32767 that a Cairo image surface can span.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasRefuses,
    ::testing::Values(BadCanvasCase { "zeroWidth", { 0, 10 }, 1 }, BadCanvasCase { "negativeHeight", { 10, -1 }, 1 },
        BadCanvasCase { "nanWidth", { std::nan(""), 10 }, 1 }, BadCanvasCase { "zeroScale", { 10, 10 }, 0 },
        BadCanvasCase { "infiniteScale", { 10, 10 }, std::numeric_limits<double>::infinity() },
        BadCanvasCase { "tooWideWhenScaled", { 20000, 10 }, 2 }),
    [](const ::testing::TestParamInfo<BadCanvasCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform
