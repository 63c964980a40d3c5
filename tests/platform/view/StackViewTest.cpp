/*
 * Checks how a vertical stack shares out its height and where it puts its views across its width.
 * The first table calls distributeHeights with plain numbers, so the sharing rule is tested
 * without building a view. The later tests fill a StackView with blocks of known size, run layout
 * and compare frames, or ask the stack for its fitting height and stretch priority.
 */
#include "platform/view/StackView.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Each item in braces reads as wanted height, minimum height and priority. The expected heights
// stand in the order of the items.
struct DistributeCase {
    const char* name;
    std::vector<StackItem> items;
    double available;
    std::vector<double> expected;
};

class DistributeHeights : public ::testing::TestWithParam<DistributeCase> { };

TEST_P(DistributeHeights, byPriority)
{
    const std::vector<double> heights = distributeHeights(GetParam().items, GetParam().available);
    // Stops the test on a wrong count, as the loop below would otherwise index past the end of the
    // expected heights.
    ASSERT_EQ(heights.size(), GetParam().expected.size());
    for (size_t index = 0; index < heights.size(); ++index)
        EXPECT_NEAR(heights[index], GetParam().expected[index], 1e-9) << "item " << index;
}

constexpr float required = hugging::required;

// A lower priority both stretches and shrinks first. In shortageSpillsToTheNextPriority the views
// want 120 and get 50, so 70 must go: the picture gives 60 down to its minimum of 40, and the
// label gives the last 10. Within one priority a shortage follows the heights: 30 and 10 in a
// space of 20 lose 15 and 5.
INSTANTIATE_TEST_SUITE_P(Cases, DistributeHeights,
    ::testing::Values(
        // Label, picture, label: the picture takes the spare height.
        DistributeCase { "spareToThePicture", { { 16, 0, required }, { 100, 0, 250 }, { 16, 0, required } }, 200,
            { 16, 168, 16 } },
        // The spacer at 1 wins over a picture at 250.
        DistributeCase { "spareToTheSpacer", { { 16, 0, required }, { 18, 0, 250 }, { 0, 0, 1 } }, 100,
            { 16, 18, 66 } },
        DistributeCase { "spareSharedByEqualPriorities", { { 10, 0, 250 }, { 10, 0, 250 } }, 40, { 20, 20 } },
        // Nobody stretches: the spare stays below the last view.
        DistributeCase { "spareLeftWhenAllRequired", { { 16, 0, required }, { 12, 0, required } }, 100, { 16, 12 } },
        DistributeCase { "exactFit", { { 16, 0, required }, { 84, 0, 250 } }, 100, { 16, 84 } },
        // Short: the picture gives first, the labels keep their height.
        DistributeCase { "shortageFromThePicture", { { 16, 0, required }, { 100, 0, 250 } }, 66, { 16, 50 } },
        // The picture gives down to its minimum, then the labels give.
        DistributeCase { "shortageSpillsToTheNextPriority", { { 20, 0, required }, { 100, 40, 250 } }, 50,
            { 10, 40 } },
        // A view with a required height gives nothing; the rest run over.
        DistributeCase { "rigidViewsOverflow", { { 18, 18, required }, { 30, 30, required } }, 20, { 18, 30 } },
        DistributeCase { "shortageInProportionWithinAGroup", { { 30, 0, 250 }, { 10, 0, 250 } }, 20, { 15, 5 } },
        DistributeCase { "empty", {}, 50, {} }),
    [](const ::testing::TestParamInfo<DistributeCase>& info) { return std::string(info.param.name); });

std::unique_ptr<View> block(double width, double height)
{
    // A view with a content width, as a label has.
    class Block : public View {
    public:
        explicit Block(double width)
            : m_width(width)
        {
        }
        // Without a content width of its own the block would give the alignments no width to place
        // it by.
        double fittingWidth() const override { return m_width; }

    private:
        double m_width;
    };
    auto view = std::make_unique<Block>(width);
    // A fixed height also makes the block refuse spare height, so the stack's leftover stays below
    // it.
    view->setFixedHeight(height);
    return view;
}

struct AlignmentCase {
    const char* name;
    StackView::Alignment alignment;
    Rect expected;
};

class StackAlignment : public ::testing::TestWithParam<AlignmentCase> { };

TEST_P(StackAlignment, placesAViewOfItsFittingWidth)
{
    StackView stack;
    stack.setFrame({ 0, 0, 100, 50 });
    stack.setAlignment(GetParam().alignment);
    stack.addArrangedSubview(block(40, 10));
    View& wide = stack.addArrangedSubview(block(300, 10));
    stack.layout();
    // The expected x follows from the 60 left over beside a 40 wide block in a 100 wide stack:
    // center puts half of it in front, trailing all of it.
    EXPECT_EQ(stack.arrangedSubviews()[0]->frame(), GetParam().expected);
    // Never wider than the stack.
    EXPECT_EQ(wide.frame(), Rect(0, 18, 100, 10));
}

INSTANTIATE_TEST_SUITE_P(Cases, StackAlignment,
    ::testing::Values(AlignmentCase { "fill", StackView::Alignment::fill, { 0, 0, 100, 10 } },
        AlignmentCase { "leading", StackView::Alignment::leading, { 0, 0, 40, 10 } },
        AlignmentCase { "center", StackView::Alignment::center, { 30, 0, 40, 10 } },
        AlignmentCase { "trailing", StackView::Alignment::trailing, { 60, 0, 40, 10 } }),
    [](const ::testing::TestParamInfo<AlignmentCase>& info) { return std::string(info.param.name); });

TEST(StackView, fittingHeightIsTheViewsAndTheSpacing)
{
    StackView stack;
    stack.setSpacing(10);
    stack.addArrangedSubview(block(1, 16));
    stack.addArrangedSubview(block(1, 30));
    stack.addArrangedSubview(block(1, 30));
    // Spacing counts only between views: 16 + 30 + 30 and two gaps of 10 make 96.
    EXPECT_EQ(stack.fittingHeight(100), 96);
    EXPECT_EQ(stack.stretchPriority(), hugging::required);
}

TEST(StackView, growsThroughItsMostWillingView)
{
    StackView stack;
    stack.addArrangedSubview(block(1, 16));
    auto& spacer = stack.addArrangedSubview(std::make_unique<View>());
    spacer.setVerticalHuggingPriority(1);
    // The stack reports the lowest priority among its views: the block is required, the spacer is
    // 1, so the stack can grow.
    EXPECT_EQ(stack.stretchPriority(), 1);
}

} // namespace
} // namespace platform
