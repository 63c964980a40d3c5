// Every curve and legend swatch stands out from the plot's background in
// both appearances; curves that share a colour differ in their line.

#include "ui/CurveGraphView.h"

#include "color/Contrast.h"
#include "color/InkPalette.h"
#include "support/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Appearance;
using platform::Color;
using platform::Path;
using platform::Rect;
using platform::SemanticColor;
using test::FillCall;
using test::RecordingGraphicsContext;
using test::StrokeCall;
using LinePattern = QLCurveGraphView::LinePattern;
using Series = QLCurveGraphView::Series;

namespace {

// Bounds whose plot area is (26, 16, 400, 300): the legend swatch of the
// first entry is (34, 303, 12, 4).
const Rect bounds { 0, 0, 436, 324 };
const Rect swatch { 34, 303, 12, 4 };

Path diagonal()
{
    Path path;
    path.moveTo({ 26, 16 });
    path.lineTo({ 426, 316 });
    return path;
}

RecordingGraphicsContext draw(const Appearance& appearance, Series series)
{
    QLCurveGraphView view;
    view.setSeries({ std::move(series) });
    RecordingGraphicsContext context(appearance);
    view.drawInBounds(context, bounds);
    return context;
}

// The strokes of the curve's own path, in drawing order.
std::vector<StrokeCall> curveStrokes(const RecordingGraphicsContext& context)
{
    std::vector<StrokeCall> result;
    for (const auto& call : context.callsOf<StrokeCall>())
        if (call.path == diagonal())
            result.push_back(call);
    return result;
}

// Whether `tone` is `color` mixed toward black or white: the same hue.
bool isToneOf(Color tone, Color color)
{
    for (const double end : { 0.0, 1.0 }) {
        const double channels[3][2] = { { color.red, tone.red }, { color.green, tone.green }, { color.blue, tone.blue } };
        double amount = -1;
        bool same = true;
        for (const auto& [from, to] : channels) {
            if (from == end) {
                same = same && std::abs(to - end) < 1e-9;
                continue;
            }
            const double t = (to - from) / (end - from);
            same = same && t >= 0 && t <= 1 && (amount < 0 || std::abs(t - amount) < 1e-9);
            amount = t;
        }
        if (same)
            return true;
    }
    return false;
}

struct InkCase {
    std::string name;
    const Appearance* appearance;
    size_t palettePosition;
    LinePattern pattern = LinePattern::solid;
};

std::string nameOf(const testing::TestParamInfo<InkCase>& info) { return info.param.name; }

class CurveContrast : public testing::TestWithParam<InkCase> { };

TEST_P(CurveContrast, curveAndSwatchStandOutFromThePlot)
{
    const Color color = fallbackInkColor(GetParam().palettePosition);
    const auto& appearance = *GetParam().appearance;
    const Color background = appearance.color(SemanticColor::textBackground);
    const bool patterned = GetParam().pattern != LinePattern::solid;
    const auto context = draw(appearance, { "INK", { 0, 100 }, color, GetParam().pattern });

    const auto strokes = curveStrokes(context);
    const auto fills = context.callsOf<FillCall>();
    const auto swatchStrokes = context.callsOf<StrokeCall>().size() - strokes.size() - 23; // 22 grid lines, 1 frame
    const double ownContrast = contrastRatio(color, background);
    if (ownContrast >= 3) {
        // As before: one stroke and one swatch in the ink's own colour.
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_EQ(strokes[0].color, color);
        EXPECT_EQ(strokes[0].style.lineWidth, 1.8);
        EXPECT_EQ(fills.size(), patterned ? 1u : 2u);
        EXPECT_EQ(swatchStrokes, patterned ? 1u : 0u);
        if (!patterned) {
            EXPECT_EQ(fills.back(), (FillCall { Path::rect(swatch), color, {} }));
        }
        return;
    }
    // A casing in a tone of the ink's colour, following the line's pattern,
    // then the line itself.
    ASSERT_EQ(strokes.size(), 2u);
    const Color casing = strokes[0].color;
    EXPECT_GE(contrastRatio(casing, background), 4.5);
    EXPECT_TRUE(isToneOf(casing, color));
    EXPECT_EQ(strokes[0].style.lineWidth, 3.3);
    EXPECT_EQ(strokes[0].style.dashes, strokes[1].style.dashes);
    EXPECT_EQ(strokes[1].color, color);
    EXPECT_EQ(strokes[1].style.lineWidth, 1.8);
    if (patterned) {
        EXPECT_EQ(swatchStrokes, 2u);
        EXPECT_EQ(fills.size(), 1u);
        return;
    }
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[1], (FillCall { Path::rect(swatch.insetBy(-0.75, -0.75)), casing, {} }));
    EXPECT_EQ(fills[2], (FillCall { Path::rect(swatch), color, {} }));
}

std::vector<InkCase> everyPaletteColourInBothAppearances()
{
    const char* names[] = { "black", "cyan", "magenta", "yellow", "light_cyan", "light_magenta", "light_black",
        "light_light_black", "orange", "green", "violet", "red", "blue", "gloss" };
    std::vector<InkCase> cases;
    for (size_t position = 0; position < 14; ++position) {
        cases.push_back({ std::string(names[position]) + "_in_light", &Appearance::light(), position });
        cases.push_back({ std::string(names[position]) + "_in_dark", &Appearance::dark(), position });
    }
    cases.push_back({ "dashed_black_in_dark", &Appearance::dark(), 0, LinePattern::dashed });
    cases.push_back({ "dotted_black_in_light", &Appearance::light(), 0, LinePattern::dotted });
    cases.push_back({ "dashed_yellow_in_light", &Appearance::light(), 3, LinePattern::dashed });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Palette, CurveContrast, testing::ValuesIn(everyPaletteColourInBothAppearances()), nameOf);

// The inks that the two appearances hide: black ones on the dark plot, the
// pale and yellow ones on the light one.
TEST(CurveContrast, theInksThatNeedACasing)
{
    std::vector<size_t> casedInLight, casedInDark;
    for (size_t position = 0; position < 14; ++position) {
        const Color color = fallbackInkColor(position);
        if (curveStrokes(draw(Appearance::light(), { "INK", { 0, 100 }, color })).size() == 2)
            casedInLight.push_back(position);
        if (curveStrokes(draw(Appearance::dark(), { "INK", { 0, 100 }, color })).size() == 2)
            casedInDark.push_back(position);
    }
    // Cyan, yellow, light cyan, light magenta, light light black, orange,
    // green and gloss; black, violet and blue.
    EXPECT_EQ(casedInLight, (std::vector<size_t> { 1, 3, 4, 5, 7, 8, 9, 13 }));
    EXPECT_EQ(casedInDark, (std::vector<size_t> { 0, 10, 12 }));
}

// Patterns show on the line and in the legend, where the swatch becomes a
// stretch of the line.
TEST(CurvePattern, lineAndSwatchCarryTheDashes)
{
    const Color red { 1, 0, 0, 1 };
    const auto context = draw(Appearance::light(), { "INK", { 0, 100 }, red, LinePattern::dashed });
    const auto strokes = curveStrokes(context);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].style.dashes, (std::vector<double> { 6, 3 }));
    const auto all = context.callsOf<StrokeCall>();
    const StrokeCall& legend = all.back();
    Path line;
    line.moveTo({ swatch.minX(), swatch.midY() });
    line.lineTo({ swatch.maxX(), swatch.midY() });
    EXPECT_EQ(legend.path, line);
    EXPECT_EQ(legend.style, strokes[0].style);
    EXPECT_EQ(legend.color, red);
}

} // namespace
