// Curves stand out from the plot in the pixels as drawn, not only in the
// colours chosen: antialiasing blends a thin casing into the background, so
// every stretch of a drawn curve is checked for a pixel that reaches 3:1
// against the plot.

#include "color/Contrast.h"
#include "color/InkPalette.h"
#include "platform/view/Render.h"
#include "support/ImageSurface.h"
#include "ui/CurveGraphView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using platform::Appearance;
using platform::Color;
using platform::Point;
using platform::Rect;
using platform::SemanticColor;
using platform::testing::ImageSurface;
using platform::testing::Rgba;
using LinePattern = QLCurveGraphView::LinePattern;
using Series = QLCurveGraphView::Series;

constexpr double viewWidth = 240;
constexpr double viewHeight = 180;
// Around the graph, as a thumbnail's card or a preview's margin lies around
// it: a curve along an edge draws its casing there.
constexpr double margin = 8;

// An ink curve with every kind of stretch: level at 0 along the bottom edge,
// a gentle bump, a steep rise, level at 100 along the top edge, a descent.
std::vector<double> everyKindOfStretch()
{
    std::vector<double> values;
    for (int i = 0; i < 256; ++i) {
        const double x = i / 255.0;
        double v = 0;
        if (x >= 0.1 && x < 0.55)
            v = 45 * (1 - std::cos(2 * std::numbers::pi * (x - 0.1) / 0.45)) / 2;
        else if (x >= 0.6 && x < 0.7)
            v = 100 * (x - 0.6) / 0.1;
        else if (x >= 0.7 && x < 0.8)
            v = 100;
        else if (x >= 0.8)
            v = 100 - 150 * (x - 0.8);
        values.push_back(v);
    }
    return values;
}

struct Look {
    const Appearance* appearance = &Appearance::light();
    double scale = 1;
    // As a thumbnail draws its graph: without axis labels, filling the view.
    bool thumbnail = false;
    bool legend = false;
};

struct Drawing {
    std::unique_ptr<ImageSurface> image;
    int width = 0;
    int height = 0;
};

Drawing draw(std::vector<Series> series, const Look& look)
{
    Drawing drawing;
    drawing.width = static_cast<int>(std::ceil((viewWidth + 2 * margin) * look.scale));
    drawing.height = static_cast<int>(std::ceil((viewHeight + 2 * margin) * look.scale));
    drawing.image = std::make_unique<ImageSurface>(drawing.width, drawing.height, *look.appearance);
    platform::View root({ 0, 0, viewWidth + 2 * margin, viewHeight + 2 * margin });
    auto graph = std::make_unique<QLCurveGraphView>();
    graph->setSeries(std::move(series));
    graph->setShowLegend(look.legend);
    graph->setShowAxisLabels(!look.thumbnail);
    root.addChild(std::move(graph)).setFrame({ margin, margin, viewWidth, viewHeight });
    root.layout();
    auto& context = drawing.image->context();
    context.paint(look.appearance->color(SemanticColor::windowBackground));
    context.scale(look.scale, look.scale);
    platform::drawViewTree(root, context);
    return drawing;
}

// The plot in the graph's own (unflipped) space.
Rect plotOf(const Look& look)
{
    const Rect bounds { 0, 0, viewWidth, viewHeight };
    return look.thumbnail ? bounds.insetBy(0.5, 0.5) : QLCurveGraphView::plotRect(bounds);
}

Point toDevice(Point inGraph, const Look& look)
{
    return { (margin + inGraph.x) * look.scale, (margin + viewHeight - inGraph.y) * look.scale };
}

bool sameRgb(Rgba x, Rgba y) { return x.red == y.red && x.green == y.green && x.blue == y.blue; }

// Of a pixel the curve changed, against the plot's background; 1 for one
// it left alone.
double contrastAt(Drawing& with, Drawing& without, int x, int y, Color background)
{
    if (x < 0 || y < 0 || x >= with.width || y >= with.height)
        return 1;
    const Rgba pixel = with.image->pixel(x, y);
    if (sameRgb(pixel, without.image->pixel(x, y)))
        return 1;
    return contrastRatio({ pixel.red / 255.0, pixel.green / 255.0, pixel.blue / 255.0, 1 }, background);
}

struct Weakest {
    double contrast = INFINITY;
    Point where; // in device pixels
};

// Walks along the curve in half-pixel steps and, at each step, looks across
// it (5 px each way) for the pixel the curve changed that stands out most
// from the plot's background: the weakest of those over the whole curve.
Weakest weakestStretch(const std::vector<double>& values, Color color, const Look& look)
{
    Drawing with = draw({ { std::nullopt, values, color } }, look);
    Drawing without = draw({}, look);
    const Color background = look.appearance->color(SemanticColor::textBackground);
    const Rect plot = plotOf(look);
    const auto device = [&](std::size_t i) {
        const double x = plot.minX() + static_cast<double>(i) / static_cast<double>(values.size() - 1) * plot.width();
        return toDevice({ x, plot.minY() + values[i] / 100 * plot.height() }, look);
    };
    Weakest weakest;
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        const Point from = device(i), to = device(i + 1);
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        const Point normal { -(to.y - from.y) / length, (to.x - from.x) / length };
        for (double along = 0; along < length; along += 0.5) {
            const Point at { from.x + (to.x - from.x) * along / length, from.y + (to.y - from.y) * along / length };
            // The line's butt ends are not a stretch of it.
            if (at.x < toDevice(plot.origin, look).x + 3 || at.x > toDevice({ plot.maxX(), 0 }, look).x - 3)
                continue;
            double best = 1;
            for (double across = -5; across <= 5; across += 0.25) {
                best = std::max(best, contrastAt(with, without, static_cast<int>(std::floor(at.x + normal.x * across)),
                                          static_cast<int>(std::floor(at.y + normal.y * across)), background));
            }
            if (best < weakest.contrast)
                weakest = { best, at };
        }
    }
    return weakest;
}

struct InkCase {
    std::string name;
    std::size_t palettePosition;
    Look look;
};

void PrintTo(const InkCase& c, std::ostream* out) { *out << c.name; }

// The inks that each appearance's plot hides, which are cased: the pale ones,
// yellow, orange and green on the light plot; the black ones (K, MK, PK and
// any name the palette does not know), violet and blue on the dark one.
// Colours that reach 3:1 on their own are drawn as they are.
std::vector<InkCase> casedInks(const std::string& suffix, Look look, bool withDark = true)
{
    const std::pair<std::size_t, const char*> light[] = { { 1, "cyan" }, { 3, "yellow" }, { 4, "light_cyan" },
        { 5, "light_magenta" }, { 7, "light_light_black" }, { 8, "orange" }, { 9, "green" }, { 13, "gloss" } };
    const std::pair<std::size_t, const char*> dark[] = { { 0, "black" }, { 10, "violet" }, { 12, "blue" } };
    std::vector<InkCase> cases;
    look.appearance = &Appearance::light();
    for (const auto& [position, name] : light)
        cases.push_back({ std::string(name) + "_in_light" + suffix, position, look });
    look.appearance = &Appearance::dark();
    for (const auto& [position, name] : dark) {
        if (withDark)
            cases.push_back({ std::string(name) + "_in_dark" + suffix, position, look });
    }
    return cases;
}

// Scale 1 is what the viewer draws on most screens, 2 the default of a
// rendered picture. Thumbnails are light; a file manager asks for 128 and 256
// pixels, drawn at scales 1 and 2.
std::vector<InkCase> previewsAndThumbnails()
{
    std::vector<InkCase> cases;
    for (const auto& [suffix, look, withDark] : { std::tuple { "_1x", Look { .scale = 1 }, true },
             { "_2x", Look { .scale = 2 }, true }, { "_thumbnail_128", Look { .scale = 1, .thumbnail = true }, false },
             { "_thumbnail_256", Look { .scale = 2, .thumbnail = true }, false } }) {
        const auto more = casedInks(suffix, look, withDark);
        cases.insert(cases.end(), more.begin(), more.end());
    }
    return cases;
}

class CurvePixels : public testing::TestWithParam<InkCase> { };

TEST_P(CurvePixels, EveryStretchHasAPixelAtThreeToOne)
{
    const InkCase& c = GetParam();
    const Weakest weakest = weakestStretch(everyKindOfStretch(), fallbackInkColor(c.palettePosition), c.look);
    EXPECT_GE(weakest.contrast, 3) << "at device pixel " << weakest.where.x << ", " << weakest.where.y;
}

INSTANTIATE_TEST_SUITE_P(Inks, CurvePixels, testing::ValuesIn(previewsAndThumbnails()),
    [](const auto& info) { return info.param.name; });

// A legend swatch's casing lies on whole pixels: the outermost pixels that a
// swatch changes above and below it are the casing's own tone, not a blur of
// it into the background.
class SwatchPixels : public testing::TestWithParam<std::tuple<InkCase, LinePattern>> { };

TEST_P(SwatchPixels, OutermostPixelsReachThreeToOne)
{
    const auto& [c, pattern] = GetParam();
    Look look = c.look;
    look.legend = true;
    // Level at 20, away from the legend at the top of the plot.
    Drawing with = draw({ { "INK", std::vector<double>(8, 20), fallbackInkColor(c.palettePosition), pattern } }, look);
    Drawing without = draw({}, look);
    const Color background = look.appearance->color(SemanticColor::textBackground);
    // The first entry's swatch: 12 × 4 pt, 8 pt in from the plot's left
    // edge, its top 9 pt below the plot's.
    const Rect plot = plotOf(look);
    const Point topLeft = toDevice({ plot.minX() + 8, plot.maxY() - 9 }, look);
    // Within the bar, or the first dash (6 pt) of a dashed line.
    const double span = (pattern == LinePattern::solid ? 12 : 6) * look.scale;
    const int top = static_cast<int>(topLeft.y) - 6;
    const int bottom = static_cast<int>(topLeft.y + 4 * look.scale) + 6;
    for (int x = static_cast<int>(topLeft.x) + 1; x < static_cast<int>(topLeft.x + span) - 1; ++x) {
        int first = top;
        while (first < bottom && contrastAt(with, without, x, first, background) == 1)
            ++first;
        int last = bottom;
        while (last > first && contrastAt(with, without, x, last, background) == 1)
            --last;
        ASSERT_LT(first, last) << "column " << x;
        EXPECT_GE(contrastAt(with, without, x, first, background), 3) << "top of column " << x;
        EXPECT_GE(contrastAt(with, without, x, last, background), 3) << "bottom of column " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Inks, SwatchPixels,
    testing::Combine(testing::ValuesIn(casedInks("", Look { .scale = 1 })),
        testing::Values(LinePattern::solid, LinePattern::dashed)),
    [](const auto& info) {
        return std::get<0>(info.param).name
            + (std::get<1>(info.param) == LinePattern::solid ? "_bar" : "_dashed_line");
    });

} // namespace
