/*
 * Follows a grey wedge from a measurement file to the screen: the file is parsed and analysed,
 * plots are made from the result, and graph views draw them into a context that records the calls.
 * Further tests build whole previews, thumbnails and comparisons and check their tree listings and
 * the read-outs under the pointer. Previews and comparisons need a frame and then a call to
 * layout() before positions mean anything. Many tests share one analysed wedge, which is constant,
 * so a test that needs other values changes a copy.
 */
#include "color/Contrast.h"
#include "compare/compareDocuments.h"
#include "compare/compareWedges.h"
#include "measurement/analyseWedge.h"
#include "measurement/parseMeasurementFile.h"
#include "platform/view/TreeListing.h"
#include "support/RecordingGraphicsContext.h"
#include "support/TemporaryFolder.h"
#include "ui/ComparisonBuilder.h"
#include "ui/CurveGraphView.h"
#include "ui/PreviewBuilder.h"
#include "ui/Readout.h"
#include "ui/ThumbnailBuilder.h"
#include "ui/WedgePlot.h"
#include "ui/WedgeViews.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using platform::Point;
using platform::Rect;

// The name is relative to the ui folder of the test data, whose path is a string literal set when
// the tests are compiled.
QLMeasurementFile readFixture(const std::string& name)
{
    return parseMeasurementFile(test::readFile(std::string(INKPEEK_TEST_DATA) + "/ui/" + name));
}

// 21 RGB grey steps, most (−4.34 L*) below the straight line at 60 %.
const QLWedge& bentWedge()
{
    // The file is read and analysed once, at the first call, and later calls get the same object.
    // The fixture must be one that analyseWedge accepts, because its result is dereferenced at
    // once.
    static const QLWedge wedge = *analyseWedge(readFixture("rgb-grey-wedge-with-bend.cgats"));
    return wedge;
}

QLDocument measurementDocument(const std::string& name)
{
    return { QLDocument::Measurement { name, readFixture(name) } };
}

// Collects the root and its descendants that are of the type or derived from it, parents before
// children and siblings in order. The tree keeps ownership, so the pointers are good only while
// the root lives.
template<typename ViewType>
std::vector<ViewType*> viewsOf(platform::View& root)
{
    std::vector<ViewType*> found;
    if (auto* view = dynamic_cast<ViewType*>(&root))
        found.push_back(view);
    for (const auto& child : root.children()) {
        auto more = viewsOf<ViewType>(*child);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

// --- the scale of ΔL* and of the tone

struct ScaleCase {
    // The name serves both as the test's name and as the text shown when a case fails.
    const char* name;
    double largest;
    QLValueScale expected;
};

// GoogleTest finds this function by the type of its argument and prints the name with it, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class SymmetricScale : public testing::TestWithParam<ScaleCase> { };

TEST_P(SymmetricScale, isRoundAndHoldsTheLargestValue)
{
    // The second argument is the smallest reach the scale may have, so a nearly perfect wedge is
    // not blown up to look bad: a largest value of 0.3 still gives -2 to 2.
    EXPECT_EQ(symmetricRoundScale(GetParam().largest, 2), GetParam().expected);
}

// The reach goes to the next round value above the magnitude, so 4.3 gives 5. A value of exactly 5
// gives 10, as it would otherwise lie on the edge. NaN must not reach the scale, so it counts as
// nothing and the smallest scale stays.
INSTANTIATE_TEST_SUITE_P(Cases, SymmetricScale,
    testing::Values(ScaleCase { "quietWedgeKeepsTheSmallestScale", 0.3, { -2, 2, 0.5, 1 } },
        ScaleCase { "fiveHoldsFourPointThree", 4.3, { -5, 5, 1, 5 } },
        ScaleCase { "negativeCountsByMagnitude", -4.3, { -5, 5, 1, 5 } },
        ScaleCase { "valueOnARoundEdgeGetsRoomAbove", 5, { -10, 10, 2.5, 5 } },
        ScaleCase { "twentyFiveGetsFifty", 25, { -50, 50, 10, 50 } },
        ScaleCase { "notANumberKeepsTheSmallestScale", std::nan(""), { -2, 2, 0.5, 1 } }),
    [](const auto& info) { return std::string(info.param.name); });

// --- what the graphs show

TEST(WedgePlot, lightnessHasTheStraightLineFromPaperToDarkest)
{
    const QLTonePlot plot = wedgeLightnessPlot(bentWedge());
    ASSERT_EQ(plot.lines.size(), 2u);
    // The straight line runs from L* 95 at tone 0 to 5 at tone 100. At 60 % it stands at 95 - 0.6
    // * 90 = 41, and the wedge's largest deviation of -4.34 is measured from there.
    EXPECT_EQ(plot.lines[0].points, (std::vector<Point> { { 0, 95 }, { 100, 5 } }));
    EXPECT_TRUE(plot.lines[0].dashed);
    EXPECT_EQ(plot.lines[1].points.size(), 21u);
    EXPECT_EQ(plot.scale, (QLValueScale { 0, 100, 10, 25 }));
    // The response falls from the top left.
    EXPECT_EQ(plot.keyCorner, QLTonePlot::KeyCorner::topRight);
}

TEST(WedgePlot, deviationMarksTheLargestOnARoundScaleAroundZero)
{
    const QLTonePlot plot = wedgeDeviationPlot(bentWedge());
    // The largest deviation has a magnitude of 4.34, which the next round scale, -5 to 5, holds.
    EXPECT_EQ(plot.scale, (QLValueScale { -5, 5, 1, 5 }));
    EXPECT_TRUE(plot.zeroLine);
    ASSERT_TRUE(plot.mark);
    EXPECT_DOUBLE_EQ(plot.mark->at.x, 60);
    EXPECT_NEAR(plot.mark->at.y, -4.34, 0.006);
    // The mark is rounded to one decimal and has a true minus sign, U+2212, while the read-outs
    // write negative numbers with a plain hyphen.
    EXPECT_EQ(plot.mark->text, "\u22124.3 at 60 %");
    EXPECT_EQ(plot.lowerNote, "darker");
}

TEST(WedgePlot, aStraightResponseHasNothingToMark)
{
    QLWedge straight;
    // The deviation of 1e-14 stands for what rounding leaves behind in a straight response. It is
    // not zero, so a test against exact zero would put a mark at 70 %.
    for (int tone = 0; tone <= 100; tone += 10)
        straight.steps.push_back({ double(tone), { 95.0 - tone * 0.9, 0, 0 }, tone == 70 ? 1e-14 : 0 });
    // The maximum and its tone are set by hand, because the wedge is built here and does not pass
    // through analyseWedge.
    straight.maxDeviation = 1e-14;
    straight.maxDeviationTone = 70;
    EXPECT_FALSE(wedgeDeviationPlot(straight).mark);
}

TEST(WedgePlot, toneDrawsAStarAndBStarOnTheirOwnScale)
{
    const QLTonePlot plot = wedgeTonePlot(bentWedge());
    ASSERT_EQ(plot.lines.size(), 2u);
    // The a* line must come first, since the ink and the last point are checked by position in the
    // list.
    EXPECT_EQ(plot.lines[0].ink, QLToneInk::aStar);
    EXPECT_EQ(plot.lines[1].ink, QLToneInk::bStar);
    // b* reaches +4.
    EXPECT_EQ(plot.scale, (QLValueScale { -5, 5, 1, 5 }));
    EXPECT_NEAR(plot.lines[1].points.back().y, 4, 1e-9);
}

TEST(WedgePlot, comparisonDrawsADashedAndBSolidAndMarksTheLargestChange)
{
    QLWedge lighter = bentWedge();
    // One step rises by 3 and the others by 1, so the largest change is at 40 % and nowhere else.
    // The exact comparison needs a step at precisely 40.
    for (auto& step : lighter.steps)
        step.lab.L += step.tone == 40 ? 3 : 1;
    const auto comparison = compareWedges(bentWedge(), lighter);
    ASSERT_TRUE(comparison);
    const QLTonePlot lightness = wedgeComparisonLightnessPlot(*comparison);
    ASSERT_EQ(lightness.lines.size(), 2u);
    // File A is told from B in two ways at once, by dashes and by a lighter line.
    EXPECT_TRUE(lightness.lines[0].dashed && lightness.lines[0].lighter);
    EXPECT_FALSE(lightness.lines[1].dashed);
    const QLTonePlot delta = wedgeComparisonDeltaPlot(*comparison);
    ASSERT_TRUE(delta.mark);
    EXPECT_EQ(delta.mark->text, "+3.0 at 40 %");
    // A change of 3 is beyond the smallest scale of 2, so the next round one is used.
    EXPECT_EQ(delta.scale, (QLValueScale { -5, 5, 1, 5 }));
    // An a* and a b* line for each of the two files.
    EXPECT_EQ(wedgeComparisonTonePlot(*comparison).lines.size(), 4u);
}

// Tones from warmFrom to warmTo, both included, get a raised b*. A range of -1 to -1 matches no
// step and leaves the wedge neutral.
struct KeyCase {
    const char* name;
    double warmFrom;
    double warmTo;
    QLTonePlot::KeyCorner expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class WedgeKey : public testing::TestWithParam<KeyCase> { };

// A key over the lines would hide the very values it names.
TEST_P(WedgeKey, goesToTheCornerTheLinesLeaveFree)
{
    QLWedge wedge;
    for (int tone = 0; tone <= 100; tone += 10) {
        // For 0 to 20 the steps at 0, 10 and 20 are raised to 4.5, which lies near the top of a
        // scale that ends at 5. The lines then fill the top left corner, and the key has to move
        // right.
        const bool warm = tone >= GetParam().warmFrom && tone <= GetParam().warmTo;
        wedge.steps.push_back({ double(tone), { 95.0 - tone * 0.8, 0, warm ? 4.5 : 0 } });
    }
    EXPECT_EQ(wedgeTonePlot(wedge).keyCorner, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WedgeKey,
    testing::Values(KeyCase { "warmHighlightsPushItRight", 0, 20, QLTonePlot::KeyCorner::topRight },
        KeyCase { "warmShadowsLeaveItLeft", 80, 100, QLTonePlot::KeyCorner::topLeft },
        KeyCase { "neutralLeavesItLeft", -1, -1, QLTonePlot::KeyCorner::topLeft }),
    [](const auto& info) { return std::string(info.param.name); });

// --- read-outs

struct NearestCase {
    const char* name;
    double tone;
    double expected;
};

void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }

class NearestReadout : public testing::TestWithParam<NearestCase> { };

TEST_P(NearestReadout, isTheStepNearestTheTone)
{
    const std::vector<QLToneReadout> readouts { { 0, "0" }, { 10, "10" }, { 20, "20" } };
    const auto* readout = nearestReadout(readouts, GetParam().tone);
    // The result may be null, as it is for an empty list, so it is checked before it is read.
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->tone, GetParam().expected);
}

// At 5 both neighbours are equally far away and the lower tone wins. A tone beyond the last step
// takes the last step instead of finding nothing.
INSTANTIATE_TEST_SUITE_P(Cases, NearestReadout,
    testing::Values(NearestCase { "justBelowHalfway", 4.9, 0 }, NearestCase { "halfwayGoesToTheLowerTone", 5, 0 },
        NearestCase { "justAboveHalfway", 5.1, 10 }, NearestCase { "beyondTheLastStep", 100, 20 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WedgeReadout, comparisonReadsBothFilesAndTheirDifferenceAtATone)
{
    QLWedge lighter = bentWedge();
    for (auto& step : lighter.steps) {
        step.lab.L += step.tone == 40 ? 3 : 1;
        // A shift in b* on top of the one in L* gives the three differences distinct values, +3, 0
        // and +2, so mixed-up columns would show.
        step.lab.b += 2;
    }
    const auto comparison = compareWedges(bentWedge(), lighter);
    ASSERT_TRUE(comparison);
    const auto readouts = wedgeComparisonReadouts(*comparison);
    // No step lies at 40.2, so this also goes through the search for the nearest step.
    const auto* atForty = nearestReadout(readouts, 40.2);
    ASSERT_NE(atForty, nullptr);
    const QLLab a = wedgeLabAt(bentWedge(), 40);
    char expected[200];
    // The plus signs of the last line are written out in the format, so a difference of zero must
    // read +0.00, without a minus from rounding.
    std::snprintf(expected, sizeof expected, "Tone 40.0 %%\nA  L* %.2f  a* %.2f  b* %.2f\nB  L* %.2f  a* %.2f  b* %.2f\n"
        "B \u2212 A  \u0394L* +3.00  \u0394a* +0.00  \u0394b* +2.00", a.L, a.a, a.b, a.L + 3, a.a, a.b + 2);
    EXPECT_EQ(atForty->text, expected);
}

TEST(WedgeReadout, noneWithoutSteps) { EXPECT_EQ(nearestReadout({}, 50), nullptr); }

TEST(WedgeReadout, pointingAtAGraphOrTheStripReadsTheStep)
{
    auto root = makePreviewView(measurementDocument("rgb-grey-wedge-with-bend.cgats"));
    root->setFrame({ 0, 0, 760, 540 });
    // Without this call the graphs and the strip would not have the frames that the points below
    // are worked out from.
    root->layout();
    const auto graphs = viewsOf<QLWedgeGraphView>(*root);
    ASSERT_EQ(graphs.size(), 3u);
    for (const auto* graph : graphs) {
        // The graphs draw with y up; the root's space has y down.
        const Rect frame = graph->frameInRoot();
        const Rect plot = graph->plotRect(graph->bounds());
        // The plot's width spans tones 0 to 100, so 0.6 of it is 60 %. The height is turned over:
        // in a graph 198 high, a plot middle 110 above the bottom lies 198 - 110 = 88 below the
        // top.
        const Point atSixty { frame.minX() + plot.minX() + 0.6 * plot.width(), frame.minY() + frame.height() - plot.midY() };
        const auto text = readoutAt(*root, atSixty);
        ASSERT_TRUE(text) << graph->plot().title;
        EXPECT_EQ(text->substr(0, text->find('\n')), "Tone 60.0 %") << graph->plot().title;
        // Each of the three graphs gives the same full read-out, so the deviation is also there
        // when the pointer is over the tone graph.
        EXPECT_NE(text->find("\u0394L* -4.34"), std::string::npos) << *text;
    }
    const auto strips = viewsOf<QLWedgeStripView>(*root);
    ASSERT_EQ(strips.size(), 1u);
    const Rect strip = strips[0]->frameInRoot();
    // One point inside the left edge is still within the first step, the paper at tone 0.
    const auto first = readoutAt(*root, { strip.minX() + 1, strip.midY() });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->substr(0, first->find('\n')), "Tone 0.0 %");
    EXPECT_NE(first->find("L* 95.00  a* 0.50  b* -2.00"), std::string::npos) << *first;
}

// --- what the views draw

TEST(WedgeGraphView, ringsTheLargestDeviationWhereItIs)
{
    QLWedgeGraphView graph;
    graph.setPlot(wedgeDeviationPlot(bentWedge()));
    graph.setFrame({ 0, 0, 355, 198 });
    test::RecordingGraphicsContext context;
    graph.draw(context);
    // The plot area is asked of QLCurveGraphView, so the ring is found only if a labelled wedge
    // graph leaves the same margins as a curve graph.
    const Rect plot = QLCurveGraphView::plotRect(graph.bounds());
    // The scale runs from -5 to 5, so a deviation of -4.34 lies at (-4.34 + 5) / 10 = 0.066 of the
    // height above the lower edge. The unrounded deviation is used, since the path must match the
    // one drawn.
    const Point center { plot.minX() + 0.6 * plot.width(),
        plot.minY() + (bentWedge().maxDeviation + 5) / 10 * plot.height() };
    const auto ring = platform::Path::ellipse({ center.x - 4.5, center.y - 4.5, 9, 9 });
    const auto strokes = context.callsOf<test::StrokeCall>();
    EXPECT_TRUE(std::any_of(strokes.begin(), strokes.end(), [&](const auto& call) { return call.path == ring; }));
    const auto texts = context.callsOf<test::DrawTextCall>();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& call) { return call.text == "\u22124.3 at 60 %"; }));
}

class ToneLineContrast : public testing::TestWithParam<platform::Appearance::Mode> { };

// a* and b* are drawn in magenta and yellow, and yellow on white would all
// but vanish: every line must stand 3:1 from the plot in either appearance.
TEST_P(ToneLineContrast, linesStandOutFromThePlot)
{
    QLWedgeGraphView graph;
    graph.setPlot(wedgeTonePlot(bentWedge()));
    graph.setFrame({ 0, 0, 355, 198 });
    const auto& appearance = platform::Appearance::forMode(GetParam());
    // The context gets the appearance under test, so that the graph's colours and the background
    // they are measured against belong to the same mode.
    test::RecordingGraphicsContext context(appearance);
    graph.draw(context);
    const auto background = appearance.color(platform::SemanticColor::textBackground);
    std::size_t lines = 0;
    for (const auto& call : context.callsOf<test::StrokeCall>()) {
        // The line width picks out the data lines and their key swatches from grid and frame
        // strokes. If the view's width changes, this number must follow, or the loop skips
        // everything and the count below fails.
        if (call.style.lineWidth != 1.8)
            continue;
        ++lines;
        EXPECT_GE(contrastRatio(call.color, background), 3) << call.color.red << "," << call.color.green << "," << call.color.blue;
    }
    // Both lines and both key swatches.
    EXPECT_EQ(lines, 4u);
}

INSTANTIATE_TEST_SUITE_P(Appearances, ToneLineContrast,
    testing::Values(platform::Appearance::Mode::light, platform::Appearance::Mode::dark),
    [](const auto& info) { return info.param == platform::Appearance::Mode::light ? "light" : "dark"; });

struct SmallSize {
    const char* name;
    platform::Size size;
};

void PrintTo(const SmallSize& c, std::ostream* os) { *os << c.name; }

class SmallWedgeGraph : public testing::TestWithParam<SmallSize> { };

// A small window must not turn the graph's text into a heap: text stays
// within the view, and no two texts overlap.
TEST_P(SmallWedgeGraph, keepsItsTextApartAndInside)
{
    // The three kinds of plot differ in title, key, mark and notes, so each crowds a small view in
    // its own way.
    for (const QLTonePlot& plot : { wedgeLightnessPlot(bentWedge()), wedgeDeviationPlot(bentWedge()), wedgeTonePlot(bentWedge()) }) {
        QLWedgeGraphView graph;
        graph.setPlot(plot);
        graph.setFrame({ 0, 0, GetParam().size.width, GetParam().size.height });
        test::RecordingGraphicsContext context;
        graph.draw(context);
        std::vector<Rect> boxes;
        for (const auto& call : context.callsOf<test::DrawTextCall>()) {
            // Text is measured as the recording context measures it, so the boxes match the sizes
            // the graph could work with while drawing.
            const auto size = test::RecordingGraphicsContext::textSize(call.text, call.font);
            const Rect box { call.origin.x, call.origin.y, size.width, size.height };
            EXPECT_GE(box.minX(), -0.01) << plot.title << ": " << call.text;
            EXPECT_LE(box.maxX(), graph.bounds().width() + 0.01) << plot.title << ": " << call.text;
            for (const Rect& other : boxes) {
                // Two boxes are apart when one ends before the other begins in either direction;
                // touching edges count as apart. Comparing each text with those before it covers
                // every pair once.
                const bool apart = box.maxX() <= other.minX() || other.maxX() <= box.minX() || box.maxY() <= other.minY()
                    || other.maxY() <= box.minY();
                EXPECT_TRUE(apart) << plot.title << ": " << call.text;
            }
            boxes.push_back(box);
        }
    }
}

// The first size is the one a graph gets in a preview. The other two take away width and height in
// turn, so labels have to give way in both directions.
INSTANTIATE_TEST_SUITE_P(Sizes, SmallWedgeGraph,
    testing::Values(SmallSize { "preview", { 355, 198 } }, SmallSize { "narrow", { 150, 120 } },
        SmallSize { "low", { 300, 60 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WedgeGraphView, valuesBeyondTheScaleRunAlongItsEdge)
{
    QLTonePlot plot { .title = "t", .scale = { -2, 2, 0.5, 1 } };
    // The values 40 and -40 are twenty times what the scale holds, so a line that was not held
    // back would leave the plot far behind.
    plot.lines.push_back({ .points = { { 0, 0 }, { 50, 40 }, { 100, -40 } } });
    QLWedgeGraphView graph;
    graph.setPlot(plot);
    // Labels must be off before plotRect is asked below, since the expected path is built from the
    // area this graph really uses.
    graph.setShowsLabels(false);
    graph.setFrame({ 0, 0, 101, 101 });
    test::RecordingGraphicsContext context;
    graph.draw(context);
    const Rect area = graph.plotRect(graph.bounds());
    const auto strokes = context.callsOf<test::StrokeCall>();
    const auto line = std::find_if(strokes.begin(), strokes.end(), [](const auto& call) { return call.style.lineWidth == 1.8; });
    ASSERT_NE(line, strokes.end());
    platform::Path expected;
    expected.moveTo({ area.minX(), area.midY() });
    // The graph draws with y up, so maxY is the upper edge, where 40 is held, and minY the lower
    // one, where -40 ends.
    expected.lineTo({ area.midX(), area.maxY() });
    expected.lineTo({ area.maxX(), area.minY() });
    EXPECT_EQ(line->path, expected);
    // Without labels: no text at all, as a thumbnail needs.
    EXPECT_TRUE(context.callsOf<test::DrawTextCall>().empty());
}

// --- layout

struct FramesCase {
    const char* name;
    platform::Size size;
    std::vector<Rect> expected;
};

void PrintTo(const FramesCase& c, std::ostream* os) { *os << c.name; }

class WedgeGraphFrames : public testing::TestWithParam<FramesCase> { };

TEST_P(WedgeGraphFrames, largestFirstBesideOrAboveTheOthers)
{
    // The first frame is the largest graph's. Being a plain function of the size, the arrangement
    // can be checked without building views.
    EXPECT_EQ(QLWedgeGraphsView::graphFrames(GetParam().size), GetParam().expected);
}

// Gaps are 14. Side by side, each column gets (714 - 14) / 2 = 350, and the right one is split
// into two of (414 - 14) / 2 = 200. Stacked, 528 - 2 * 14 = 500 is shared as 200, 150 and 150. At
// size zero the gaps still move the origins to 14, but widths and heights stop at 0.
INSTANTIATE_TEST_SUITE_P(Cases, WedgeGraphFrames,
    testing::Values(FramesCase { "wideSideBySide", { 714, 414 }, { { 0, 0, 350, 414 }, { 364, 0, 350, 200 }, { 364, 214, 350, 200 } } },
        FramesCase { "tallStacked", { 400, 528 }, { { 0, 0, 400, 200 }, { 0, 214, 400, 150 }, { 0, 378, 400, 150 } } },
        FramesCase { "nothingLeftIsNeverNegative", { 0, 0 }, { { 0, 0, 0, 0 }, { 14, 0, 0, 0 }, { 14, 14, 0, 0 } } }),
    [](const auto& info) { return std::string(info.param.name); });

struct WedgeFile {
    const char* name;
    const char* file;
    const char* caption;
};

void PrintTo(const WedgeFile& c, std::ostream* os) { *os << c.name; }

class WedgePreview : public testing::TestWithParam<WedgeFile> { };

// The wedge's own pictures replace the chart's patch grid and 3D plot, and
// take the height under the strip.
TEST_P(WedgePreview, showsTheStripThenTheGraphs)
{
    auto root = makePreviewView(measurementDocument(GetParam().file));
    root->setFrame({ 0, 0, 724, 508 });
    root->layout();
    const std::string tree = platform::treeListing(*root);
    // The label ends at 60, the strip runs from 68 to 90, and the graphs start at 98 and take the
    // remaining 508 - 98 = 410. The columns are (724 - 14) / 2 = 355 wide, and the two graphs on
    // the right (410 - 14) / 2 = 198 high, the second at 98 + 198 + 14 = 310. The frames are
    // relative to the root, not to the parent.
    const std::string expected = std::string("  Label 0,47,724,13 \"") + GetParam().caption + "\"\n"
        "  View 0,68,724,22\n"
        "    QLWedgeStripView 26,68,688,22\n"
        "  QLWedgeGraphsView 0,98,724,410\n"
        "    QLWedgeGraphView 0,98,355,410\n"
        "    QLWedgeGraphView 369,98,355,198\n"
        "    QLWedgeGraphView 369,310,355,198\n";
    // Searching for a part of the listing leaves open what stands above the caption.
    EXPECT_NE(tree.find(expected), std::string::npos) << tree;
    EXPECT_EQ(tree.find("QLPatchGridView"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("QLLabScatterView"), std::string::npos) << tree;
}

// The note about averaging appears only where tones repeat: 15 patches come down to 5 steps. The
// other two captions have no such note.
INSTANTIATE_TEST_SUITE_P(Files, WedgePreview,
    testing::Values(WedgeFile { "rgbGrey", "rgb-grey-wedge-with-bend.cgats", "21 STEPS IN TONE ORDER" },
        WedgeFile { "kOnlyCmyk", "k-only-cmyk-wedge.cgats", "11 STEPS IN TONE ORDER" },
        WedgeFile { "repeatsAveraged", "grey-wedge-repeated-in-random-order.cgats",
            "5 STEPS IN TONE ORDER  \u00B7  AVERAGED FROM 15 PATCHES" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WedgeThumbnail, isTheStripAboveTheLightnessWithoutLabels)
{
    auto card = makeThumbnailView(measurementDocument("k-only-cmyk-wedge.cgats"));
    const std::string tree = platform::treeListing(*card);
    // The text stops after the graph's x, so its exact height is left open, while the strip's
    // place and height are fixed.
    EXPECT_NE(tree.find("  ThumbnailColumn 7,7,114,114\n    QLWedgeStripView 7,7,114,14\n    QLWedgeGraphView 7,"),
        std::string::npos)
        << tree;
    const auto graphs = viewsOf<QLWedgeGraphView>(*card);
    ASSERT_EQ(graphs.size(), 1u);
    // At this size labels would not be readable, so the builder has to switch them off itself.
    EXPECT_FALSE(graphs[0]->showsLabels());
    // The straight line and the measured one are both kept in the small picture.
    EXPECT_EQ(graphs[0]->plot().lines.size(), 2u);
}

TEST(WedgeComparison, comparesByToneInsteadOfInLab)
{
    // The files have 21 and 11 steps and different inks, so the comparison cannot pair them patch
    // by patch and has to go by tone.
    const auto outcome = compareDocuments(
        measurementDocument("rgb-grey-wedge-with-bend.cgats"), measurementDocument("k-only-cmyk-wedge.cgats"));
    ASSERT_TRUE(outcome.comparison);
    auto view = makeComparisonView(*outcome.comparison);
    view->setFrame({ 0, 0, 724, 508 });
    view->layout();
    const std::string tree = platform::treeListing(*view);
    EXPECT_NE(tree.find("\"WEDGES  \u00B7  A DASHED, B SOLID\""), std::string::npos) << tree;
    // The amount is left out of the search, so the test fixes the wording and not the measured
    // difference.
    EXPECT_NE(tree.find("\"B \u2212 A: largest \u0394L* "), std::string::npos) << tree;
    EXPECT_EQ(viewsOf<QLWedgeGraphView>(*view).size(), 3u);
    EXPECT_EQ(tree.find("QLLabScatterView"), std::string::npos) << tree;
}

} // namespace
