/*
 * Checks the drawing behind the viewer's window without opening one. PreviewCanvas draws a
 * session's view tree, and its PNG must match, pixel for pixel, what renderViewTree makes of the
 * same tree. Both PNGs are decoded through cairo, so differences in encoding alone don't count. A
 * second test covers drawing at a screen scale and a window with no area.
 */
#include "PreviewCanvas.h"
#include "PreviewSession.h"

#include "ViewerFiles.h"

#include "platform/view/Render.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using Mode = platform::Appearance::Mode;

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length)
{
    // The view is the read position itself: each call takes its bytes off the front, so the next
    // one goes on where this one stopped.
    auto& bytes = *static_cast<std::string_view*>(closure);
    if (bytes.size() < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, bytes.data(), length);
    bytes.remove_prefix(length);
    return CAIRO_STATUS_SUCCESS;
}

// The pixels of a PNG, row by row, without padding.
std::string pixelsOfPng(const std::string& png, int& width, int& height)
{
    std::string_view rest = png;
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(readBytes, &rest);
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    width = cairo_image_surface_get_width(image);
    height = cairo_image_surface_get_height(image);
    std::string pixels;
    // Cairo may pad rows, so the stride can exceed width * 4. Copying only the pixel bytes of each
    // row lets two images be compared as plain strings.
    for (int row = 0; row < height; ++row)
        pixels.append(reinterpret_cast<const char*>(cairo_image_surface_get_data(image))
                + std::ptrdiff_t(row) * cairo_image_surface_get_stride(image),
            std::size_t(width) * 4);
    cairo_surface_destroy(image);
    return pixels;
}

struct SameAsRenderCase {
    const char* name;
    const char* example;
    Mode mode;
};

void PrintTo(const SameAsRenderCase& c, std::ostream* os) { *os << c.name; }

class WindowPicture : public testing::TestWithParam<SameAsRenderCase> { };

// What the window shows is what the render command writes.
TEST_P(WindowPicture, isTheRenderedPicture)
{
    const auto& param = GetParam();
    PreviewSession session(viewer_test::example(param.example));
    // The current appearance is shared by the whole process, so it is set before the reload builds
    // the views.
    platform::Appearance::setCurrent(param.mode);
    ASSERT_EQ(session.reload(), std::nullopt);
    PreviewCanvas canvas;
    ASSERT_TRUE(canvas.draw(session.shownView(), param.mode, 1));

    const auto& appearance = platform::Appearance::forMode(param.mode);
    const auto rendered = platform::renderViewTree(session.shownView(),
        { platform::ImageFormat::png, 1, param.mode, appearance.color(platform::SemanticColor::windowBackground) });
    // Light mode is put back before the assertion on the result, so a failed render doesn't leave
    // later tests in dark mode.
    platform::Appearance::setCurrent(Mode::light);
    ASSERT_TRUE(rendered);

    int shownWidth = 0, shownHeight = 0, renderedWidth = 0, renderedHeight = 0;
    const std::string shown = pixelsOfPng(canvas.pngBytes(), shownWidth, shownHeight);
    const std::string written = pixelsOfPng(*rendered, renderedWidth, renderedHeight);
    EXPECT_EQ(shownWidth, 760);
    EXPECT_EQ(shownHeight, 540);
    EXPECT_EQ(renderedWidth, shownWidth);
    EXPECT_EQ(renderedHeight, shownHeight);
    // Compared as a bool, so a mismatch doesn't print two raw pixel strings of 760 * 540 * 4
    // bytes.
    EXPECT_TRUE(shown == written);
}

const SameAsRenderCase sameAsRenderCases[] = {
    { "plot_light", "studio-gamut-v3.kvr", Mode::light },
    { "plot_dark", "studio-gamut-v3.kvr", Mode::dark },
    { "curves_dark", "warm-neutral-8ink.quad", Mode::dark },
    { "linearization_light", "photo-rag-linearization.vlp", Mode::light },
};

INSTANTIATE_TEST_SUITE_P(Viewer, WindowPicture, testing::ValuesIn(sameAsRenderCases),
    [](const testing::TestParamInfo<SameAsRenderCase>& info) { return std::string(info.param.name); });

TEST(PreviewCanvas, drawsAtTheScreensScaleAndRefusesAnEmptyWindow)
{
    PreviewSession session(viewer_test::example("warm-neutral-8ink.quad"));
    ASSERT_EQ(session.reload(), std::nullopt);
    session.resize({ 300, 200 });
    PreviewCanvas canvas;
    ASSERT_TRUE(canvas.draw(session.shownView(), Mode::light, 2));
    // The session keeps its size in points and the scale applies to the surface only: 300x200 at
    // scale 2 gives 600x400 pixels.
    EXPECT_EQ(cairo_image_surface_get_width(canvas.surface()), 600);
    EXPECT_EQ(cairo_image_surface_get_height(canvas.surface()), 400);

    // One zero side is enough for draw to refuse, even though the height is still 200.
    session.resize({ 0, 200 });
    EXPECT_FALSE(canvas.draw(session.shownView(), Mode::light, 1));
}

} // namespace
