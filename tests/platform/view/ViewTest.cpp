/*
 * Tests the rules a View keeps for frames, ownership, height and redraw state. The trees are built
 * with addChild, which takes ownership and returns a reference that stays usable while someone
 * owns the view. Pinned frames are read only after layout has run on the root, since layout is
 * what computes them.
 */
#include "platform/view/View.h"

#include "platform/view/StackView.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(View, pinnedChildFollowsItsParentAtAnySize)
{
    View root({ 0, 0, 760, 540 });
    View& child = root.addChild(std::make_unique<View>());
    child.pinToParent({ .top = 16, .left = 18, .bottom = 16, .right = 18 });
    root.layout();
    // The insets come off both sides: 760 - 18 - 18 = 724 and 540 - 16 - 16 = 508.
    EXPECT_EQ(child.frame(), Rect(18, 16, 724, 508));

    root.setFrame({ 0, 0, 400, 300 });
    root.layout();
    EXPECT_EQ(child.frame(), Rect(18, 16, 364, 268));
}

TEST(View, pinnedChildNeverGetsANegativeSize)
{
    View root({ 0, 0, 20, 10 });
    View& child = root.addChild(std::make_unique<View>());
    child.pinToParent({ .top = 16, .left = 18, .bottom = 16, .right = 18 });
    root.layout();
    // The insets ask for 20 - 36 = -16 by 10 - 32 = -22, and both are held at 0. The origin is
    // left unchecked.
    EXPECT_EQ(child.frame().size, (Size { 0, 0 }));
}

TEST(View, removingChildrenHandsThemBackInOrder)
{
    View root;
    View& first = root.addChild(std::make_unique<View>());
    View& second = root.addChild(std::make_unique<View>());
    // Holding the returned pointer keeps the view alive, so the reference to it stays valid in the
    // checks below.
    std::unique_ptr<View> detached = first.removeFromParent();
    EXPECT_EQ(detached.get(), &first);
    EXPECT_EQ(detached->parent(), nullptr);
    ASSERT_EQ(root.children().size(), 1u);
    EXPECT_EQ(root.children()[0].get(), &second);
    // Removing a view that is not a child, or has no parent, gives null and is no error.
    EXPECT_EQ(root.removeChild(*detached), nullptr);
    EXPECT_EQ(detached->removeFromParent(), nullptr);
}

TEST(View, removedArrangedViewLeavesTheStack)
{
    View root({ 0, 0, 100, 100 });
    auto& stack = root.addChild(std::make_unique<StackView>());
    stack.pinToParent({});
    View& first = stack.addArrangedSubview(std::make_unique<View>());
    first.setFixedHeight(10);
    View& second = stack.addArrangedSubview(std::make_unique<View>());
    second.setFixedHeight(20);
    // The removal goes through the view and not the stack, so the stack must drop its own entry
    // too. A leftover entry would push the second view down from 0.
    auto removed = first.removeFromParent();
    root.layout();
    ASSERT_EQ(stack.arrangedSubviews().size(), 1u);
    EXPECT_EQ(second.frame().minY(), 0);
}

TEST(View, frameInRootAddsTheAncestorsOffsetsButNotTheRoots)
{
    View root({ 100, 100, 200, 200 });
    View& middle = root.addChild(std::make_unique<View>(Rect(10, 20, 100, 100)));
    View& leaf = middle.addChild(std::make_unique<View>(Rect(1, 2, 3, 4)));
    EXPECT_EQ(root.frameInRoot(), Rect(0, 0, 200, 200));
    // Offsets add up along the way, 10 + 1 and 20 + 2, and the root's own 100, 100 is left out.
    EXPECT_EQ(leaf.frameInRoot(), Rect(11, 22, 3, 4));
}

TEST(View, stretchPriorityFollowsRequiredSizesAndPinnedChildren)
{
    View plain;
    EXPECT_EQ(plain.stretchPriority(), hugging::defaultLow);
    plain.setVerticalHuggingPriority(1);
    EXPECT_EQ(plain.stretchPriority(), 1);

    View fixed;
    fixed.setFixedHeight(18);
    EXPECT_EQ(fixed.stretchPriority(), hugging::required);
    EXPECT_EQ(fixed.fittingHeight(500), 18);
    EXPECT_EQ(fixed.minimumHeight(500), 18);

    View wrapper;
    wrapper.addChild(std::make_unique<View>()).setFixedHeight(18);
    wrapper.children()[0]->pinToParent({ .top = 1, .bottom = 2 });
    EXPECT_EQ(wrapper.stretchPriority(), hugging::required);
    // The child's 18 plus insets of 1 and 2 gives 21, and its fixed height makes the wrapper
    // required as well.
    EXPECT_EQ(wrapper.fittingHeight(100), 21);

    View aspect;
    aspect.setAspectRatio(4.0 / 3.0);
    // The height follows from the width, 400 / (4 / 3) = 300. The comparison allows for rounding,
    // as 4 / 3 is not exact in binary.
    EXPECT_DOUBLE_EQ(aspect.fittingHeight(400), 300);
    EXPECT_EQ(aspect.stretchPriority(), hugging::required);
}

TEST(View, needsDisplayIsAFlagForTheHost)
{
    View view;
    EXPECT_FALSE(view.needsDisplay());
    view.setNeedsDisplay();
    EXPECT_TRUE(view.needsDisplay());
    view.clearNeedsDisplay();
    EXPECT_FALSE(view.needsDisplay());
}

} // namespace
} // namespace platform
