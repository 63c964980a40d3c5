#include "ui/SquarePreview.h"

#include "loading/loadDocument.h"
#include "platform/view/Label.h"
#include "support/TemporaryFolder.h"
#include "ui/CurveGraphView.h"
#include "ui/LabScatter.h"
#include "ui/MeasurementChartsView.h"
#include "ui/PatchGridView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using platform::Rect;
using platform::View;

namespace {

// The views drawn in the card, in tree order; a scroll view's content moves
// under its clip, so only the scroll view itself counts.
void collect(const View& view, std::vector<const View*>& views)
{
    views.push_back(&view);
    if (view.typeName() == "ScrollView")
        return;
    for (const auto& child : view.children())
        collect(*child, views);
}

std::vector<const View*> drawnViews(const View& root)
{
    std::vector<const View*> views;
    collect(root, views);
    return views;
}

template <typename T>
std::vector<const T*> viewsOf(const View& root)
{
    std::vector<const T*> found;
    for (const View* view : drawnViews(root)) {
        if (const auto* wanted = dynamic_cast<const T*>(view))
            found.push_back(wanted);
    }
    return found;
}

QLDocument example(const std::string& name)
{
    return loadDocument(platform::FileURL::fromPath(std::string(INKPEEK_SOURCE_DIR) + "/examples/" + name));
}

class SquarePreviewOf : public testing::TestWithParam<const char*> { };

// The whole preview fits the square: nothing reaches past the card's
// margin, and the header (the document's name, then the summary) comes first.
TEST_P(SquarePreviewOf, fitsTheCardWithItsHeaderFirst)
{
    const QLDocument document = example(GetParam());
    const auto card = makeSquarePreviewView(document);
    EXPECT_EQ(card->frame(), (Rect { 0, 0, squarePreviewSide, squarePreviewSide }));
    const Rect inside = card->bounds().insetBy(1, 1);
    for (const View* view : drawnViews(*card)) {
        if (view == card.get())
            continue;
        const Rect frame = view->frameInRoot();
        EXPECT_TRUE(frame.minX() >= inside.minX() && frame.minY() >= inside.minY() && frame.maxX() <= inside.maxX()
            && frame.maxY() <= inside.maxY())
            << view->typeName() << " at " << frame.minX() << "," << frame.minY() << " " << frame.width() << "x"
            << frame.height();
    }
    const auto labels = viewsOf<platform::Label>(*card);
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text(), document.name());
    EXPECT_FALSE(labels[1]->text().empty());
}

INSTANTIATE_TEST_SUITE_P(Examples, SquarePreviewOf,
    testing::Values("warm-carbon-v1.kvr", "studio-gamut-v3.kvr", "light-black.kvrc", "warm-neutral-8ink.quad",
        "photo-rag-linearization.vlp", "matte-8ink.vrx", "rag-grey-wedge.cgats", "rag-photo-chart.cgats"),
    [](const auto& info) {
        std::string name = info.param;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

// Unlike the small thumbnail's bare picture, the graph keeps its legend and
// axis figures, and in the square it is drawn taller than in a window so
// that it fills the card below the header.
TEST(SquarePreview, graphKeepsLegendAndFiguresAndFillsTheSquare)
{
    const auto card = makeSquarePreviewView(example("warm-neutral-8ink.quad"));
    const auto graphs = viewsOf<QLCurveGraphView>(*card);
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_TRUE(graphs[0]->showLegend());
    EXPECT_TRUE(graphs[0]->showAxisLabels());
    const Rect frame = graphs[0]->frameInRoot();
    EXPECT_LT(frame.width() / frame.height(), 1.2);
    EXPECT_GT(frame.maxY(), squarePreviewSide - 40);
}

// A chart of `patches` patches: ids in rows of `columns` (A1, A2, ... B1)
// or plain numbers where `columns` is 0; L*a*b* values only when measured.
std::string chartText(int patches, int columns, bool measured)
{
    std::string text = "CGATS.17\nNUMBER_OF_FIELDS\t" + std::string(measured ? "7" : "4")
        + "\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tRGB_R\tRGB_G\tRGB_B" + (measured ? "\tLAB_L\tLAB_A\tLAB_B" : "")
        + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t" + std::to_string(patches) + "\nBEGIN_DATA\n";
    for (int i = 0; i < patches; ++i) {
        std::string id = std::to_string(i + 1);
        if (columns > 0) {
            const int row = i / columns;
            id = (row < 26 ? std::string(1, char('A' + row)) : std::string { char('A' + row / 26 - 1), char('A' + row % 26) })
                + std::to_string(i % columns + 1);
        }
        const int r = i * 37 % 256, g = i * 91 % 256, b = i * 53 % 256;
        text += id + "\t" + std::to_string(r) + "\t" + std::to_string(g) + "\t" + std::to_string(b);
        if (measured)
            text += "\t" + std::to_string(20 + i % 70) + "\t" + std::to_string((r - g) / 4) + "\t" + std::to_string((g - b) / 4);
        text += "\n";
    }
    return text + "END_DATA\n";
}

struct SquareChart {
    const char* name;
    int patches;
    int columns;
    bool measured;
};

void PrintTo(const SquareChart& chart, std::ostream* out)
{
    *out << chart.name;
}

class SquareChartPreview : public testing::TestWithParam<SquareChart> { };

// What a picture draws on, in the card: the swatches of a grid (from its
// top-left corner), the whole frame of anything else.
Rect drawnArea(const View& view)
{
    const Rect frame = view.frameInRoot();
    if (const auto* grid = dynamic_cast<const QLPatchGridView*>(&view)) {
        const platform::Size swatches = grid->swatchesSize(frame.size);
        return { frame.minX(), frame.minY(), swatches.width, swatches.height };
    }
    return frame;
}

// Far from keeping the window's side-by-side rows, which left the card's
// lower part empty, the pictures reach down to the card's margin: a chart's
// grid and plot, apart, fill the height between them (the plot's drawing
// is about square, so its frame counts only as tall as it is wide); a
// target's lone grid fills the width or the height.
TEST_P(SquareChartPreview, picturesFillTheCard)
{
    const SquareChart chart = GetParam();
    test::TemporaryFolder folder;
    const std::string path = folder / "chart.cgats";
    test::writeFile(path, chartText(chart.patches, chart.columns, chart.measured));
    const auto card = makeSquarePreviewView(loadDocument(platform::FileURL::fromPath(path)));
    constexpr double margin = 24;
    const double inner = squarePreviewSide - 14;

    const auto grids = viewsOf<QLPatchGridView>(*card);
    ASSERT_EQ(grids.size(), 1u);
    const Rect swatches = drawnArea(*grids[0]);
    if (!chart.measured) {
        EXPECT_TRUE(swatches.maxX() > inner - margin || swatches.maxY() > inner - margin)
            << swatches.width() << "x" << swatches.height() << " at " << swatches.minX() << "," << swatches.minY();
        return;
    }
    const auto charts = viewsOf<QLMeasurementChartsView>(*card);
    ASSERT_EQ(charts.size(), 1u);
    const View& plot = *charts[0]->children().back();
    Rect plotFrame = plot.frameInRoot();
    const Rect gridFrame = grids[0]->frameInRoot();
    EXPECT_TRUE(plotFrame.minY() >= gridFrame.maxY() || plotFrame.minX() >= gridFrame.maxX());
    plotFrame = { plotFrame.minX(), plotFrame.minY(), plotFrame.width(), std::min(plotFrame.width(), plotFrame.height()) };
    EXPECT_GT(std::max(swatches.maxY(), plotFrame.maxY()), inner - margin)
        << "swatches to " << swatches.maxY() << ", plot to " << plotFrame.maxY();
    // Neither picture is squeezed out for the other's sake: each keeps at
    // least the area of a square of a third of the card.
    const double third = inner / 3;
    EXPECT_GT(swatches.width() * swatches.height(), third * third);
    EXPECT_GT(plotFrame.width() * plotFrame.height(), third * third);
}

INSTANTIATE_TEST_SUITE_P(Charts, SquareChartPreview,
    testing::Values(SquareChart { "Patches24InRowsOf6", 24, 6, true },
        SquareChart { "Patches108InRowsOf12", 108, 12, true },
        SquareChart { "Patches1617InRowsOf33", 1617, 33, true },
        SquareChart { "Patches1200WithoutRows", 1200, 0, true },
        SquareChart { "Target24InRowsOf6", 24, 6, false },
        SquareChart { "Target1617InRowsOf33", 1617, 33, false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
