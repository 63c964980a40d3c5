/*
 * Builds small documents in memory, passes them to makeThumbnailView and checks the view tree that
 * comes back. The tree is read in three ways: by the type names of its views, by their frames, and
 * by casting the main picture to a graph or a scene to look at its contents. The frames are read
 * without a call to layout(), so the builder has to return a tree that is already laid out. Each
 * test builds its own tree, and the sample ramp and curve they share are constant, so the tests
 * can run in any order.
 */
#include "ui/ThumbnailBuilder.h"

#include "platform/graphics/Appearance.h"
#include "platform/scene/Projection.h"
#include "platform/scene/SceneView.h"
#include "ui/CurveGraphView.h"
#include "ui/LabScatter.h"
#include "ui/ThumbnailViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using platform::Rect;
using platform::View;

namespace {

// Feeds the scatter cases a sample with an undefined coordinate, which has to be ignored without
// spoiling the framing.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Runs from light to dark, as L* falls from 95 to 15. More than one sample is needed for a ramp
// that has a visible course.
const std::vector<QLLab> ramp { { 95, 0, -2 }, { 50, 0, 0 }, { 15, 0, 0 } };
// Ink curves are given on a scale that ends at 65535. A graph shows that end as 100, which
// graphsShowNeitherLegendNorAxisLabels checks.
const std::vector<double> curve { 0, 20000, 65535 };

// The strings here are built by appending: GCC 12 at -O3 reports a false
// -Wrestrict on `"literal" + std::string` (GCC bug 105329).
QLDocument::Component component(int index)
{
    std::string name = "C";
    name += std::to_string(index);
    return { name, ramp };
}

std::vector<QLDocument::Component> components(int count)
{
    // The names come out as C0, C1 and so on, so no two components of one document share a name.
    std::vector<QLDocument::Component> result;
    for (int i = 0; i < count; ++i)
        result.push_back(component(i));
    return result;
}

// The tree's types, children in parentheses: "Card(Graph)".
std::string shape(const View& view)
{
    std::string result(view.typeName());
    if (view.children().empty())
        return result;
    result += "(";
    // Recurses in child order, so the string also pins the order of the views: a ramp above a
    // graph and a graph above a ramp give different strings.
    for (size_t i = 0; i < view.children().size(); ++i) {
        if (i)
            result += ",";
        result += shape(*view.children()[i]);
    }
    return result + ")";
}

// at() throws when the card has no child, so a missing picture fails the test instead of reading
// past the end. The reference lives only as long as the thumbnail, which callers therefore keep in
// a variable.
const View& picture(const View& thumbnail) { return *thumbnail.children().at(0); }

// One document and the tree it must give, in the notation of shape(). The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores, as GoogleTest
// demands.
struct ThumbnailCase {
    std::string name;
    QLDocument document;
    std::string shape;
};

std::string nameOf(const testing::TestParamInfo<ThumbnailCase>& info) { return info.param.name; }

class ThumbnailShows : public testing::TestWithParam<ThumbnailCase> { };

// Type names alone would also match a wrongly placed picture, so the frames of the card and of its
// first child are checked for each kind of document as well.
TEST_P(ThumbnailShows, theMainPictureOnACard)
{
    const auto thumbnail = makeThumbnailView(GetParam().document);
    EXPECT_EQ(shape(*thumbnail), GetParam().shape);
    EXPECT_EQ(thumbnail->frame(), (Rect { 0, 0, thumbnailSide, thumbnailSide }));
    // The picture fills the card less a small margin.
    EXPECT_EQ(picture(*thumbnail).frame(), (Rect { 7, 7, thumbnailSide - 14, thumbnailSide - 14 }));
}

// These two hold neither ramp nor curves nor correction. Their thumbnail must still have a
// picture, an empty graph, so that picture() finds a child.
const QLDocument::Vrx noVrxData { "n", "", {}, {}, {}, std::nullopt };
const QLDocument::Vlp noVlpData { "n", "", {}, "Soft proof", std::nullopt };

// A ramp and curves together give a column with the ramp on top, and one of them alone fills the
// card. A correction of a single value makes no curve: with { 0.5 } only the ramp is left, while {
// 0, 0.5, 1 } adds a graph. Changing the order of the children or the wrapper around a lone ramp
// changes the strings here.
INSTANTIATE_TEST_SUITE_P(Kinds, ThumbnailShows,
    testing::Values(
        ThumbnailCase { "kvrV1_ramps_stacked",
            { QLDocument::KvrV1 { "p", components(3) } },
            "ThumbnailCardView(ThumbnailRampStack(QLColorRampView,QLColorRampView,QLColorRampView))" },
        ThumbnailCase { "kvrV1_without_components_one_empty_ramp",
            { QLDocument::KvrV1 { "p", {} } },
            "ThumbnailCardView(ThumbnailRampStack(QLColorRampView))" },
        ThumbnailCase { "kvrV3_scatter", { QLDocument::KvrV3 { "p", { "K" }, ramp } },
            "ThumbnailCardView(SceneView)" },
        ThumbnailCase { "kvrc_ramp_over_curves",
            { QLDocument::Kvrc { "c", { "K" }, { curve }, ramp } },
            "ThumbnailCardView(ThumbnailColumn(QLColorRampView,QLCurveGraphView))" },
        ThumbnailCase { "kvrc_without_ramp_curves_only",
            { QLDocument::Kvrc { "c", { "K" }, { curve }, {} } },
            "ThumbnailCardView(QLCurveGraphView)" },
        ThumbnailCase { "quad_curves",
            { QLDocument::Quad { "q", QLQuadFile { { "K", "C" }, { curve, curve }, "" } } },
            "ThumbnailCardView(QLCurveGraphView)" },
        ThumbnailCase { "vlp_soft_proof_over_correction",
            { QLDocument::Vlp { "v", "", ramp, "Soft proof", std::vector<double> { 0, 0.5, 1 } } },
            "ThumbnailCardView(ThumbnailColumn(QLColorRampView,QLCurveGraphView))" },
        ThumbnailCase { "vlp_one_value_correction_soft_proof_only",
            { QLDocument::Vlp { "v", "", ramp, "Soft proof", std::vector<double> { 0.5 } } },
            "ThumbnailCardView(ThumbnailRampStack(QLColorRampView))" },
        ThumbnailCase { "vlp_without_data_empty_graph", { noVlpData }, "ThumbnailCardView(QLCurveGraphView)" },
        ThumbnailCase { "vrx_soft_proof_over_ink_curves",
            { QLDocument::Vrx { "x", "", { "K" }, { curve }, ramp, std::vector<double> { 0, 1 } } },
            "ThumbnailCardView(ThumbnailColumn(QLColorRampView,QLCurveGraphView))" },
        ThumbnailCase { "vrx_correction_only",
            { QLDocument::Vrx { "x", "", {}, {}, {}, std::vector<double> { 0, 1 } } },
            "ThumbnailCardView(QLCurveGraphView)" },
        ThumbnailCase { "vrx_ramp_only",
            { QLDocument::Vrx { "x", "", {}, {}, ramp, std::nullopt } },
            "ThumbnailCardView(ThumbnailRampStack(QLColorRampView))" },
        ThumbnailCase { "vrx_without_data_empty_graph", { noVrxData }, "ThumbnailCardView(QLCurveGraphView)" }),
    nameOf);

TEST(Thumbnail, graphsShowNeitherLegendNorAxisLabels)
{
    // The document is a temporary that is gone after this statement, so the views must hold what
    // the checks below read from them.
    const auto thumbnail
        = makeThumbnailView({ QLDocument::Quad { "q", QLQuadFile { { "K", "C" }, { curve, curve }, "" } } });
    // A cast to a reference throws when the picture is of another type, so the checks below cannot
    // run on the wrong view.
    const auto& graph = dynamic_cast<const QLCurveGraphView&>(picture(*thumbnail));
    EXPECT_FALSE(graph.showLegend());
    EXPECT_FALSE(graph.showAxisLabels());
    // Stops the test when a series is missing, because the next line indexes the list.
    ASSERT_EQ(graph.series().size(), 2u);
    EXPECT_DOUBLE_EQ(graph.series()[0].values.back(), 100);
}

// The thumbnail's graph tells inks of one colour apart as the preview's does.
TEST(Thumbnail, inksOfOneColourGetLinePatterns)
{
    // C stands between the two inks of one colour to show that the pattern follows the colour and
    // not the position: the second series stays solid, and only the third, which repeats the
    // colour of the first, is dashed.
    const auto thumbnail = makeThumbnailView(
        { QLDocument::Quad { "q", QLQuadFile { { "MK", "C", "PK" }, { curve, curve, curve }, "" } } });
    const auto& graph = dynamic_cast<const QLCurveGraphView&>(picture(*thumbnail));
    ASSERT_EQ(graph.series().size(), 3u);
    EXPECT_EQ(graph.series()[0].pattern, QLCurveGraphView::LinePattern::solid);
    EXPECT_EQ(graph.series()[1].pattern, QLCurveGraphView::LinePattern::solid);
    EXPECT_EQ(graph.series()[2].pattern, QLCurveGraphView::LinePattern::dashed);
}

TEST(Thumbnail, rampAboveAGraphKeepsItsHeightAndTheGraphTakesTheRest)
{
    // The picture is 114 high. The ramp takes 14 and the gap 4, which leaves 114 - 14 - 4 = 96 for
    // the graph, starting at 18. Both frames are relative to the column, so the card's margin of 7
    // does not appear in them.
    const auto thumbnail = makeThumbnailView({ QLDocument::Kvrc { "c", { "K" }, { curve }, ramp } });
    const View& column = picture(*thumbnail);
    const Rect strip = column.children().at(0)->frame();
    const Rect graph = column.children().at(1)->frame();
    EXPECT_EQ(strip, (Rect { 0, 0, 114, 14 }));
    EXPECT_EQ(graph, (Rect { 0, 18, 114, 96 }));
}

TEST(Thumbnail, vlpCorrectionCurveIsDrawnInPercentInTheAccentColour)
{
    // The ramp is left empty so that the graph is the card's picture itself and not the second
    // child of a column, which the cast below relies on.
    const auto thumbnail = makeThumbnailView(
        { QLDocument::Vlp { "v", "", {}, "Soft proof", std::vector<double> { 0, 0.25, 0.98 } } });
    const auto& graph = dynamic_cast<const QLCurveGraphView&>(picture(*thumbnail));
    ASSERT_EQ(graph.series().size(), 1u);
    // The vectors are compared without tolerance, so the fractions must turn into exactly 0, 25
    // and 98.
    EXPECT_EQ(graph.series()[0].values, (std::vector<double> { 0, 25, 98 }));
    EXPECT_EQ(graph.series()[0].color,
        platform::Appearance::current().color(platform::SemanticColor::controlAccent));
}

// The parameter is the number of components. It must be at least 1: a document with none gets one
// empty ramp, which the expected count below does not allow for.
class ThumbnailRampCount : public testing::TestWithParam<int> { };

// Strips share the height evenly with 4 pt gaps, a few keep a ramp's
// proportions, and the stack sits centred; beyond twelve the rest are left
// out rather than drawn thinner than a line.
TEST_P(ThumbnailRampCount, stripsShareTheHeightCentred)
{
    const int count = GetParam();
    const auto thumbnail = makeThumbnailView({ QLDocument::KvrV1 { "p", components(count) } });
    const View& stack = picture(*thumbnail);
    const auto& strips = stack.children();
    // Forty components must give the maximum number of strips. The check has to stop the test,
    // since the first strip is read right after it.
    ASSERT_EQ(strips.size(), std::min<size_t>(static_cast<size_t>(count), ThumbnailRampStack::maximumStrips));
    const double height = strips[0]->frame().height();
    // The limit is 25.08. Three strips sharing the full height would get (114 - 2 * 4) / 3 = 35.3
    // each and so must be held smaller, while six get (114 - 5 * 4) / 6 = 15.7 and stay below it.
    EXPECT_LE(height, 114 * 0.22 + 1e-9);
    for (size_t i = 0; i < strips.size(); ++i) {
        const Rect frame = strips[i]->frame();
        EXPECT_EQ(frame.width(), 114);
        EXPECT_DOUBLE_EQ(frame.height(), height);
        if (i > 0) {
            EXPECT_NEAR(frame.minY(), strips[i - 1]->frame().maxY() + 4, 1e-9);
        }
    }
    // The space above the first strip must equal the space below the last one, which is what
    // centred means here.
    EXPECT_NEAR(strips.front()->frame().minY(), 114 - strips.back()->frame().maxY(), 1e-9);
    // With equal margins, a top that is not negative also shows that the last strip ends within
    // the stack.
    EXPECT_GE(strips.front()->frame().minY(), 0);
}

// One and three are few enough to reach the height limit, six and twelve share the height, and
// forty exceeds the maximum.
INSTANTIATE_TEST_SUITE_P(Components, ThumbnailRampCount, testing::Values(1, 3, 6, 12, 40));

struct ScatterCase {
    std::string name;
    std::vector<QLLab> labs;
};

class ThumbnailScatter : public testing::TestWithParam<ScatterCase> { };

// The camera keeps its angle but comes close enough that the L* axis and the
// samples (held to the L*a*b* box) fill the view, centred.
TEST_P(ThumbnailScatter, framesTheAxisAndTheSamples)
{
    const auto thumbnail = makeThumbnailView({ QLDocument::KvrV3 { "p", {}, GetParam().labs } });
    const auto& scatter = dynamic_cast<const platform::scene::SceneView&>(picture(*thumbnail));
    const platform::Size size = scatter.bounds().size;
    const auto projection = platform::scene::makeProjection(scatter.camera(), size);

    // The two ends of the L* axis in scene coordinates. They are part of the framing even without
    // samples, so the extent below is never empty.
    std::vector<platform::scene::Vector3> points { { 0, 0.5, 0 }, { 0, -0.5, 0 } };
    for (const QLLab& lab : GetParam().labs) {
        // A sample with an undefined coordinate is left out whole, because clamp would pass the
        // NaN on. Infinite and huge values are kept at the edge of the box: { 1e300, -1e300, 1e300
        // } becomes { 100, -128, 128 }.
        if (!std::isnan(lab.L) && !std::isnan(lab.a) && !std::isnan(lab.b))
            points.push_back(labScatterPosition(
                { std::clamp(lab.L, 0.0, 100.0), std::clamp(lab.a, -128.0, 128.0), std::clamp(lab.b, -128.0, 128.0) }));
    }
    // Starting from reversed infinities lets the first projected point set all four limits.
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const auto& point : points) {
        const auto projected = platform::scene::project(projection, point);
        // Ends the test at a point that has no projection, since its coordinates are read next.
        ASSERT_TRUE(projected);
        minX = std::min(minX, projected->point.x);
        maxX = std::max(maxX, projected->point.x);
        minY = std::min(minY, projected->point.y);
        maxY = std::max(maxY, projected->point.y);
    }
    EXPECT_GE(minX, 0);
    EXPECT_GE(minY, 0);
    EXPECT_LE(maxX, size.width);
    EXPECT_LE(maxY, size.height);
    // One direction is enough: the axis alone is tall and thin, so it can fill the height but not
    // the width.
    EXPECT_GE(std::max((maxX - minX) / size.width, (maxY - minY) / size.height), 0.8);
    // The middle of the extent may be off by a twentieth of the view, which is 5.7 at a width of
    // 114.
    EXPECT_NEAR((minX + maxX) / 2, size.width / 2, 0.05 * size.width);
    EXPECT_NEAR((minY + maxY) / 2, size.height / 2, 0.05 * size.height);
}

std::string scatterName(const testing::TestParamInfo<ScatterCase>& info) { return info.param.name; }

// The cases run from the bare axis to a single sample far to one side, which pulls the extent away
// from the axis, and to values that must be clamped or dropped before the camera is placed.
INSTANTIATE_TEST_SUITE_P(Samples, ThumbnailScatter,
    testing::Values(ScatterCase { "no_samples", {} },
        ScatterCase { "neutral_column", { { 10, 0, 0 }, { 50, 1, -1 }, { 96, 0, -2 } } },
        ScatterCase { "wide_gamut", { { 50, 80, -10 }, { 90, -5, 95 }, { 55, -40, -50 }, { 20, 0, 0 } } },
        ScatterCase { "one_sample_far_off_centre", { { 90, 120, 120 } } },
        ScatterCase { "wild_values_held_to_the_box",
            { { 1e300, -1e300, 1e300 }, { nan, 0, 0 }, { 50, INFINITY, 0 }, { 40, 20, 20 } } }),
    scatterName);

} // namespace

namespace {

TEST(Thumbnail, scatterIsThePreviewsSceneWithLargerSpheres)
{
    const std::vector<QLLab> labs { { 50, 10, 10 }, { 70, -20, 5 } };
    const auto thumbnail = makeThumbnailView({ QLDocument::KvrV3 { "p", {}, labs } });
    const auto& scene = dynamic_cast<const platform::scene::SceneView&>(picture(*thumbnail)).scene();
    const auto preview = makeLabScatterScene(labs).scene;
    ASSERT_EQ(scene.size(), preview.size());
    int spheres = 0;
    // Both scenes must number their nodes alike, since the nodes are compared pairwise by id.
    for (platform::scene::NodeId id = 0; id < scene.size(); ++id) {
        const auto& geometry = scene.node(id).geometry;
        // A node may have no geometry, so that is tested before the shape is looked at. Nodes that
        // are not spheres must equal the preview's entirely.
        if (!geometry || !std::holds_alternative<platform::scene::Sphere>(geometry->shape)) {
            EXPECT_EQ(scene.node(id), preview.node(id));
            continue;
        }
        ++spheres;
        // Spheres differ on purpose, so their radius is compared and not the whole node.
        EXPECT_DOUBLE_EQ(std::get<platform::scene::Sphere>(geometry->shape).radius,
            1.5 * std::get<platform::scene::Sphere>(preview.node(id).geometry->shape).radius);
    }
    EXPECT_EQ(spheres, 4); // the two ends of the L* axis and the two samples
}

} // namespace
