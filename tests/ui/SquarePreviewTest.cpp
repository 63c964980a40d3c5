#include "ui/SquarePreview.h"

#include "loading/loadDocument.h"
#include "platform/view/Label.h"
#include "ui/CurveGraphView.h"

#include <gtest/gtest.h>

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

} // namespace
