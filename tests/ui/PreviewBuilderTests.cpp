/*
 * Checks which views the preview builder makes for each kind of document, and some of their
 * properties. The composition cases write the whole tree as indented text and compare it with an
 * expected outline, so a missing, extra or reordered view fails. The later tests step down the
 * tree by child index to the graph, ramp or label they need, then check colours, scales,
 * priorities and repaint requests. Their index paths rely on the same structure that the outlines
 * pin down.
 */
#include "platform/view/Label.h"
#include "ui/ColorRampView.h"
#include "ui/CurveGraphView.h"
#include "ui/PreviewBuilder.h"

#include <gtest/gtest.h>

namespace {

// The tree as type names and label texts, two spaces per depth; frames are
// the layout tests' business.
void outline(const platform::View& view, int depth, std::string& out)
{
    // Each view writes its own line before its children, so the text reads from the top down and
    // siblings keep their order.
    out += std::string(2 * depth, ' ') + std::string(view.typeName());
    if (const auto* label = dynamic_cast<const platform::Label*>(&view))
        out += " \"" + label->text() + "\"";
    // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on
    // `"literal" + std::string` (GCC bug 105329).
    if (const auto* ramp = dynamic_cast<const QLColorRampView*>(&view)) {
        out += ' ';
        out += std::to_string(ramp->labs().size());
        out += " labs, height ";
        // The height is optional and is read without a check, so a ramp in these trees must have a
        // fixed one. The cast drops any fraction.
        out += std::to_string(int(*ramp->fixedHeight()));
    }
    if (const auto* graph = dynamic_cast<const QLCurveGraphView*>(&view)) {
        out += ' ';
        out += std::to_string(graph->series().size());
        // The suffix records whether the legend is on, which tells a nameless single curve from a
        // named one.
        out += graph->showLegend() ? " series" : " series, no legend";
    }
    out += "\n";
    for (const auto& child : view.children())
        outline(*child, depth + 1, out);
}

// Starts at depth 0, so the root has no indent and its direct children have two spaces.
std::string outline(const platform::View& view)
{
    std::string out;
    outline(view, 0, out);
    return out;
}

// The root stack and, as its first child, the stack that holds title and summary. What a document
// kind adds comes after that stack, again at two spaces.
const std::string header = "QLFullWidthStack\n  QLFullWidthStack\n";

// The opening that the expected outlines share. A case appends the lines of its own views, the
// first of them indented by two spaces.
std::string titled(const std::string& title, const std::string& summary)
{
    return header + "    Label \"" + title + "\"\n    Label \"" + summary + "\"\n";
}

// The name becomes the test's suffix, so it must be unique and made of letters, digits and
// underscores.
struct Composition {
    const char* name;
    QLDocument document;
    std::string expected;
};

class PreviewComposition : public testing::TestWithParam<Composition> { };

// The outline is one string, so a failure shows the expected and the actual tree in full.
TEST_P(PreviewComposition, BuildsTheKindsViews)
{
    EXPECT_EQ(outline(*makePreviewView(GetParam().document)), GetParam().expected);
}

// Two samples, so a ramp or summary that uses them must report 2, while one that got none reports
// 0.
const std::vector<QLLab> twoLabs { { 90, 0, 0 }, { 20, 0, 0 } };

// Several cases pin down edges. A one-value correction curve is replaced by a message in a VLP
// document but still drawn for a VRX one. A Kvrc without samples keeps its ramp, with 0 labs.
// Where a VRX has both ink curves and a correction, the graph has 2 series, one for each ink, and
// the correction does not appear. Summaries use the singular for one: "1 channel", but "0
// components".
INSTANTIATE_TEST_SUITE_P(Kinds, PreviewComposition,
    testing::Values(
        Composition { "v1_components_in_a_scroll_view",
            { QLDocument::KvrV1 { "P", { { "K", twoLabs }, { "lc", {} } } } },
            titled("P", "KVR Ink Profile (V1)  \u00B7  2 components")
                + "  ScrollView\n    QLFlippedView\n      QLFullWidthStack\n        Label \"K\"\n"
                  "        QLColorRampView 2 labs, height 30\n        Label \"lc\"\n"
                  "        QLColorRampView 0 labs, height 30\n" },
        Composition { "v1_without_components", { QLDocument::KvrV1 { "P", {} } },
            titled("P", "KVR Ink Profile (V1)  \u00B7  0 components")
                + "  ScrollView\n    QLFlippedView\n      QLFullWidthStack\n" },
        Composition { "v3_scatter_plot", { QLDocument::KvrV3 { "S", {}, twoLabs } },
            titled("S", "KVR Profile (V3)  \u00B7  0 components  \u00B7  2 color samples") + "  SceneView\n" },
        Composition { "kvrc_ramp_and_curves_even_without_samples",
            { QLDocument::Kvrc { "K", { "K" }, { { 0, 65535 } }, {} } },
            titled("K", "KVR Ink Component  \u00B7  1 channel")
                + "  GraphPanelView\n    QLFullWidthStack\n      Label \"COLOR RAMP\"\n      View\n"
                  "        QLColorRampView 0 labs, height 18\n      Label \"QUAD CURVES\"\n"
                  "      QLCurveGraphView 1 series\n" },
        Composition { "quad_graph_alone", { QLDocument::Quad { "q", { { "K" }, { QLCurve(256) }, "" } } },
            titled("q", "QuadToneRIP Curve  \u00B7  1 ink  (K)")
                + "  GraphPanelView\n    QLFullWidthStack\n      QLCurveGraphView 1 series\n" },
        Composition { "vlp_with_curve",
            { QLDocument::Vlp { "v", "", twoLabs, "Soft Proof (smoothed measurements)", QLCurve { 0, 0.5, 1 } } },
            titled("v", "VLP Linearization Process")
                + "  GraphPanelView\n    QLFullWidthStack\n      Label \"SOFT PROOF (SMOOTHED MEASUREMENTS)\"\n"
                  "      View\n        QLColorRampView 2 labs, height 18\n      Label \"CORRECTION CURVE\"\n"
                  "      QLCurveGraphView 1 series, no legend\n" },
        Composition { "vlp_one_value_curve_and_no_soft_proof",
            { QLDocument::Vlp { "v", "", {}, "Soft Proof", QLCurve { 0.5 } } },
            titled("v", "VLP Linearization Process")
                + "  Label \"SOFT PROOF\"\n  Label \"No soft-proof data saved in this file.\"\n"
                  "  Label \"CORRECTION CURVE\"\n  Label \"No correction curve snapshot saved in this file.\"\n"
                  "  View\n" },
        Composition { "vrx_curves_win_over_correction",
            { QLDocument::Vrx { "x", "Quad preset", { "K", "C" }, { { 0, 1 }, { 0, 2 } }, twoLabs, QLCurve { 0, 1 } } },
            titled("x", "VardaneChrome Profile  \u00B7  Quad preset")
                + "  GraphPanelView\n    QLFullWidthStack\n      Label \"SOFT PROOF\"\n      View\n"
                  "        QLColorRampView 2 labs, height 18\n      Label \"INK CURVES\"\n"
                  "      QLCurveGraphView 2 series\n" },
        Composition { "vrx_one_value_correction_curve",
            { QLDocument::Vrx { "x", "", {}, {}, {}, QLCurve { 0.5 } } },
            titled("x", "VardaneChrome Profile")
                + "  GraphPanelView\n    QLFullWidthStack\n      Label \"CORRECTION CURVE\"\n"
                  "      QLCurveGraphView 1 series\n" },
        Composition { "measurement_grid_and_scatter",
            { QLDocument::Measurement { "m", { "CGATS.17", {}, { { "A1", { 1, 2 }, {} }, { "A2", { 1, 2 }, {} } },
                                                   QLColorSource::lab, {}, {}, { "RGB_R", "RGB_G" } } } },
            titled("m", "CGATS.17 Measurements  \u00B7  2 patches")
                + "  QLMeasurementChartsView\n    Label \"PATCHES\"\n    QLPatchGridView\n    Label \"COLORS IN LAB\"\n"
                  "    QLScatterFrame\n      SceneView\n" },
        // Too short for a wedge, so a chart: one wedge detector decides.
        Composition { "measurement_four_gray_steps_are_a_chart",
            { QLDocument::Measurement { "w", { "CGATS.17", {},
                                                 { { "1", { 0 }, { 95, 0, 0 } }, { "2", { 33 }, { 65, 0, 0 } },
                                                     { "3", { 67 }, { 35, 0, 0 } }, { "4", { 100 }, { 5, 0, 0 } } },
                                                 QLColorSource::lab, {}, {}, { "GRAY" } } } },
            titled("w", "CGATS.17 Measurements  \u00B7  4 patches")
                + "  QLMeasurementChartsView\n    Label \"PATCHES\"\n    QLPatchGridView\n    Label \"COLORS IN LAB\"\n"
                  "    QLScatterFrame\n      SceneView\n" },
        Composition { "vrx_nothing_to_draw", { QLDocument::Vrx { "x", "", {}, {}, {}, std::nullopt } },
            titled("x", "VardaneChrome Profile") + "  Label \"No curves saved in this profile.\"\n" }),
    [](const auto& info) { return std::string(info.param.name); });

// Dark mode is on just while the view is built, then set back before the first assertion, so a
// failure cannot leave it on for later tests. The series must still hold the dark accent, which
// shows that the colour is settled at building time.
TEST(PreviewBuilder, VlpCorrectionCurveInThePercentScaleAndTheAccentColour)
{
    platform::Appearance::setCurrent(platform::Appearance::Mode::dark);
    const auto view = makePreviewView({ QLDocument::Vlp { "v", "", {}, "Soft Proof", QLCurve { 0, 0.25, 0.98 } } });
    platform::Appearance::setCurrent(platform::Appearance::Mode::light);
    // Child 1 of the root is the graph panel below the header. Its first child is the stack, and
    // the graph is the last view in that stack. Another type in that place makes the cast null,
    // which the next line catches.
    const auto* graph = dynamic_cast<const QLCurveGraphView*>(view->children()[1]->children()[0]->children().back().get());
    ASSERT_TRUE(graph);
    ASSERT_EQ(graph->series().size(), 1u);
    EXPECT_FALSE(graph->series()[0].name.has_value());
    // A VLP curve runs from 0 to 1, so its values are multiplied by 100: 0.25 becomes 25.
    EXPECT_EQ(graph->series()[0].values, (std::vector<double> { 0, 25, 98 }));
    EXPECT_EQ(graph->series()[0].color, platform::Appearance::dark().color(platform::SemanticColor::controlAccent));
}

// Unlike the VLP curve, this one is on the 0 to 65535 scale, and its series has a name and is
// black.
TEST(PreviewBuilder, VrxCorrectionCurveUnderTheLegendCorrection)
{
    const auto view = makePreviewView({ QLDocument::Vrx { "x", "", {}, {}, {}, QLCurve { 0, 32767.5, 64000 } } });
    const auto* graph = dynamic_cast<const QLCurveGraphView*>(view->children()[1]->children()[0]->children().back().get());
    ASSERT_TRUE(graph);
    const auto& series = graph->series()[0];
    EXPECT_EQ(series.name, "CORRECTION");
    EXPECT_EQ(series.color, (platform::Color { 0, 0, 0, 1 }));
    ASSERT_EQ(series.values.size(), 3u);
    // 64000 / 655.35 is about 97.66 %. The small tolerance allows for rounding in the division.
    EXPECT_NEAR(series.values[2], 64000 / 655.35, 1e-9);
}

// The numbers rank who keeps its height: the title label at 1000 stands far above the scatter plot
// at 250, so that spare height should go to the plot and not the text.
TEST(PreviewBuilder, HuggingPriorities)
{
    const auto v3 = makePreviewView({ QLDocument::KvrV3 { "S", {}, {} } });
    EXPECT_EQ(v3->children()[0]->children()[0]->verticalHuggingPriority(), 1000);
    EXPECT_EQ(v3->children()[1]->verticalHuggingPriority(), 250);
    const auto vlp = makePreviewView({ QLDocument::Vlp { "v", "", {}, "Soft Proof", std::nullopt } });
    // With neither samples nor a curve the preview is a list of labels closed by an empty view.
    // Its priority of 1 makes it the first to take up the leftover height.
    EXPECT_EQ(vlp->children().back()->verticalHuggingPriority(), 1);
}

// The views are checked straight after building, before anything is drawn, so the request must
// come from handing them their data.
TEST(PreviewBuilder, PictureViewsAskForARepaint)
{
    const auto view = makePreviewView({ QLDocument::Kvrc { "K", {}, { { 0, 1 } }, {} } });
    const auto& inner = view->children()[1]->children()[0]->children();
    // The first view in the stack is the caption, the second a plain container whose first child
    // is the ramp.
    EXPECT_TRUE(inner[1]->children()[0]->needsDisplay()); // the ramp
    EXPECT_TRUE(inner.back()->needsDisplay()); // the graph
}

} // namespace
