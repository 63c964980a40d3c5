#include "ui/Containers.h"

#include "platform/view/Label.h"
#include "platform/view/TreeListing.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::EdgeInsets;
using platform::Rect;
using platform::View;

namespace {

constexpr double aspect = 4.0 / 3.0;

// A view of a required height, as a ramp strip or a label of known height.
std::unique_ptr<View> fixed(double height)
{
    auto view = std::make_unique<View>();
    view->setFixedHeight(height);
    return view;
}

// The margins at which the preview view sits in the host's root view.
constexpr EdgeInsets previewMargins { .top = 16, .left = 18, .bottom = 16, .right = 18 };

void expectRect(Rect actual, Rect expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 0.01);
    EXPECT_NEAR(actual.minY(), expected.minY(), 0.01);
    EXPECT_NEAR(actual.width(), expected.width(), 0.01);
    EXPECT_NEAR(actual.height(), expected.height(), 0.01);
}

// A graph panel alone in a container of a given size.
struct PanelCase {
    const char* name;
    std::vector<double> itemHeights;
    platform::Size container;
    Rect inner; // in the container
    double graphY; // in the inner stack
};

class GraphPanel : public ::testing::TestWithParam<PanelCase> { };

TEST_P(GraphPanel, keepsTheAspectFillsTheWidthWhenItCanElseNarrowsCentredAtTheTop)
{
    const PanelCase& testCase = GetParam();
    std::vector<std::unique_ptr<View>> items;
    for (double height : testCase.itemHeights)
        items.push_back(fixed(height));
    auto graphOwner = std::make_unique<View>();
    View& graph = *graphOwner;
    auto panel = makeGraphPanel(std::move(items), std::move(graphOwner), aspect);
    panel->setFrame({ { 0, 0 }, testCase.container });
    panel->layout();

    ASSERT_EQ(panel->children().size(), 1u);
    const View& inner = *panel->children()[0];
    expectRect(inner.frame(), testCase.inner);
    expectRect(graph.frame(), { 0, testCase.graphY, testCase.inner.width(), testCase.inner.width() / aspect });
    // Items span the inner stack's width, one below the other.
    double y = 0;
    for (size_t index = 0; index + 1 < inner.children().size(); ++index) {
        expectRect(inner.children()[index]->frame(), { 0, y, testCase.inner.width(), testCase.itemHeights[index] });
        y += testCase.itemHeights[index] + 8;
    }
}

// Items: a caption (13), an indented ramp row (18) and a caption (13), 8
// apart and 8 above the graph: 68 points before the graph.
const std::vector<double> rampItems { 13, 18, 13 };

INSTANTIATE_TEST_SUITE_P(Cases, GraphPanel,
    ::testing::Values(
        // Width binds: 400 wide gives a 300 high graph, below the 400.
        PanelCase { "widthBindsWithoutItems", {}, { 400, 400 }, { 0, 0, 400, 300 }, 0 },
        PanelCase { "exactFit", {}, { 400, 300 }, { 0, 0, 400, 300 }, 0 },
        // Height binds: 240 high allows 320 wide, centred in 400.
        PanelCase { "heightBindsWithoutItems", {}, { 400, 240 }, { 40, 0, 320, 240 }, 0 },
        PanelCase { "widthBindsWithItems", rampItems, { 400, 400 }, { 0, 0, 400, 368 }, 68 },
        // 300 less the 68 of the items leaves 232 for the graph: 309.33 wide.
        PanelCase { "heightBindsWithItems", rampItems, { 400, 300 }, { 45.33, 0, 309.33, 300 }, 68 },
        // Not even the items fit: the graph vanishes, nothing goes negative,
        // and the items, all of required heights, run past the bottom.
        PanelCase { "itemsTallerThanThePanel", rampItems, { 400, 50 }, { 200, 0, 0, 50 }, 68 }),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

TEST(GraphPanelInAStack, takesTheSpareHeightOrGivesTheShortage)
{
    for (const double rootHeight : { 540.0, 900.0 }) {
        SCOPED_TRACE(rootHeight);
        View root({ 0, 0, 760, rootHeight });
        auto& outer = root.addChild(makeVerticalStack());
        outer.pinToParent(previewMargins);
        auto header = makeVerticalStack();
        header->setSpacing(2);
        header->addArrangedSubview(fixed(22));
        header->addArrangedSubview(fixed(15));
        outer.addArrangedSubview(std::move(header));
        View& panel = outer.addArrangedSubview(makeGraphPanel({}, std::make_unique<View>(), aspect));
        root.layout();

        // The header keeps its 39; the panel gets the remaining height.
        const double panelHeight = rootHeight - 32 - 39 - 8;
        expectRect(panel.frame(), { 0, 47, 724, panelHeight });
        const double innerWidth = std::min(724.0, panelHeight * aspect);
        expectRect(panel.children()[0]->frame(),
            { (724 - innerWidth) / 2, 0, innerWidth, innerWidth / aspect });
    }
}

TEST(FullWidthStack, spansAddedViewsAcrossItsWidthWhateverItsAlignment)
{
    auto stack = makeVerticalStack();
    EXPECT_EQ(stack->alignment(), platform::StackView::Alignment::leading);
    EXPECT_EQ(stack->spacing(), 8);
    auto& label = stack->addArrangedSubview(std::make_unique<platform::Label>("K"));
    stack->setFrame({ 0, 0, 300, 100 });
    stack->layout();
    EXPECT_EQ(label.frame().width(), 300);

    // The plain stack with the same alignment leaves a label at its text's
    // width: the full-width rule is the container's own.
    platform::StackView plain;
    plain.setAlignment(platform::StackView::Alignment::leading);
    auto& plainLabel = plain.addArrangedSubview(std::make_unique<platform::Label>("K"));
    plain.setFrame({ 0, 0, 300, 100 });
    plain.layout();
    EXPECT_LT(plainLabel.frame().width(), 30);
}

TEST(FullWidthStack, spacerTakesTheSpareHeightBelowLabelsAndRampRows)
{
    View root({ 0, 0, 400, 300 });
    auto& outer = root.addChild(makeVerticalStack());
    outer.pinToParent(previewMargins);
    auto& caption = outer.addArrangedSubview(std::make_unique<platform::Label>("SOFT PROOF"));
    auto& row = outer.addArrangedSubview(wrapIndented(fixed(18)));
    auto& spacer = outer.addArrangedSubview(std::make_unique<View>());
    spacer.setVerticalHuggingPriority(1);
    root.layout();

    const double captionHeight = caption.fittingHeight(364);
    EXPECT_EQ(caption.frame().height(), captionHeight);
    EXPECT_EQ(row.frame(), Rect(0, captionHeight + 8, 364, 18));
    EXPECT_EQ(spacer.frame(), Rect(0, captionHeight + 34, 364, 268 - captionHeight - 34));
}

TEST(WrapIndented, holdsTheView26InFromTheLeftAnd10FromTheRight)
{
    auto strip = fixed(18);
    View& stripView = *strip;
    auto row = wrapIndented(std::move(strip));
    EXPECT_EQ(row->typeName(), "View");
    EXPECT_EQ(row->fittingHeight(300), 18);
    EXPECT_EQ(row->stretchPriority(), platform::hugging::required);
    row->setFrame({ 0, 0, 300, 18 });
    row->layout();
    EXPECT_EQ(stripView.frame(), Rect(26, 0, 264, 18));
}

// A scroll wrapper 200 by 100 around content of a given height.
struct ScrollCase {
    const char* name;
    double contentHeight;
    double requestedOffset;
    double offset;
};

class ScrollWrapper : public ::testing::TestWithParam<ScrollCase> { };

TEST_P(ScrollWrapper, documentIsTheContentPlusFourAndAsWideAsTheClip)
{
    auto content = makeVerticalStack();
    content->setSpacing(10);
    content->addArrangedSubview(fixed(GetParam().contentHeight));
    View& contentView = *content;
    View root({ 0, 0, 200, 100 });
    auto& scroll = root.addChild(wrapInScrollView(std::move(content)));
    scroll.pinToParent({});
    root.layout();
    scroll.scrollTo(GetParam().requestedOffset);

    EXPECT_EQ(scroll.verticalHuggingPriority(), platform::hugging::defaultLow);
    View& document = *scroll.documentView();
    EXPECT_EQ(document.typeName(), "QLFlippedView");
    EXPECT_TRUE(document.isFlipped());
    EXPECT_EQ(document.frame(), Rect(0, -GetParam().offset, 200, GetParam().contentHeight + 4));
    EXPECT_EQ(contentView.frame(), Rect(0, 2, 200, GetParam().contentHeight));
    EXPECT_EQ(scroll.scrollOffset(), GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollWrapper,
    ::testing::Values(ScrollCase { "shorterThanTheClipStaysAtTheTop", 50, 30, 0 },
        ScrollCase { "tallerStartsAtTheTop", 300, 0, 0 },
        // 304 high in a 100 high clip scrolls at most 204.
        ScrollCase { "tallerScrollsToItsEnd", 300, 1000, 204 }),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST(ScrollWrapper, takesTheSpareHeightInTheOuterStack)
{
    View root({ 0, 0, 760, 540 });
    auto& outer = root.addChild(makeVerticalStack());
    outer.pinToParent(previewMargins);
    outer.addArrangedSubview(fixed(39));
    auto list = makeVerticalStack();
    list->setSpacing(10);
    for (int component = 0; component < 20; ++component)
        list->addArrangedSubview(fixed(30));
    outer.addArrangedSubview(wrapInScrollView(std::move(list)));
    root.layout();
    EXPECT_NE(platform::treeListing(root).find("  QLFullWidthStack 18,16,724,508\n    View 18,16,724,39\n"
                                               "    ScrollView 18,63,724,461\n      QLFlippedView 18,63,724,794\n"),
        std::string::npos);
}

} // namespace
