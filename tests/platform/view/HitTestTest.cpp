/*
 * Checks which view a point falls on, and the walk from a view up to an enclosing one of a given
 * type. A small tree with nested, overlapping and scrolled views is built anew for each test that
 * uses it, and a table pairs points in the root's space with the name of the view expected there.
 * The names are turned into pointers only once the tree exists, since the table is filled before
 * any tree.
 */
#include "platform/view/HitTest.h"

#include "platform/view/ScrollView.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A root 200×100 with a child pinned 10 pt in, holding two overlapping
// leaves; a scroll view on the right shows a tall document scrolled by 50.
struct Tree {
    View root { { 0, 0, 200, 100 } };
    View* inner = nullptr;
    View* lower = nullptr;
    View* upper = nullptr;
    ScrollView* scroll = nullptr;
    View* document = nullptr;

    Tree()
    {
        inner = &root.addChild(std::make_unique<View>(Rect(10, 10, 90, 80)));
        lower = &inner->addChild(std::make_unique<View>(Rect(0, 0, 50, 50)));
        // In the root's space this leaf covers x 50 to 100 and y 50 to 90, and the other covers 10
        // to 60 both ways, so they share the square from 50 to 60.
        upper = &inner->addChild(std::make_unique<View>(Rect(40, 40, 50, 40)));
        scroll = &root.addChild(std::make_unique<ScrollView>());
        scroll->setFrame({ 110, 10, 80, 80 });
        auto tall = std::make_unique<View>();
        tall->setFixedHeight(300);
        document = &scroll->setDocumentView(std::move(tall));
        // Layout gives the document its frame before the scroll. A height of 300 in a view of 80
        // leaves 220 to scroll, so 50 is within reach.
        root.layout();
        scroll->scrollTo(50);
    }
};

struct HitCase {
    const char* name;
    Point point;
    const char* expected; // the member of Tree that the point hits, or "none"
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

View* member(Tree& tree, const std::string& name)
{
    if (name == "root")
        return &tree.root;
    if (name == "inner")
        return tree.inner;
    if (name == "lower")
        return tree.lower;
    if (name == "upper")
        return tree.upper;
    if (name == "document")
        return tree.document;
    // "none" ends here, and null is also what a miss must return. A misspelt name would give null
    // too.
    return nullptr;
}

class ViewAtPoint : public testing::TestWithParam<HitCase> { };

TEST_P(ViewAtPoint, findsTheDeepestTopmostView)
{
    Tree tree;
    EXPECT_EQ(viewAtPoint(tree.root, GetParam().point), member(tree, GetParam().expected));
}

// Frames are half-open: x = 200 is already outside a root 200 wide.
const HitCase hitCases[] = {
    { "margin_of_the_root", { 5, 5 }, "root" },
    { "child_outside_its_leaves", { 95, 15 }, "inner" },
    { "leaf", { 15, 15 }, "lower" },
    // Both leaves cover (55, 55); the later one lies on top.
    { "overlap_goes_to_the_topmost", { 55, 55 }, "upper" },
    { "scrolled_document", { 150, 50 }, "document" },
    { "left_of_the_root", { -1, 50 }, "none" },
    { "right_edge_is_outside", { 200, 50 }, "none" },
};

INSTANTIATE_TEST_SUITE_P(HitTest, ViewAtPoint, testing::ValuesIn(hitCases),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST(ViewAtPoint, pointIsInTheRootsOwnSpaceWhereverItsFrameLies)
{
    View root({ 300, 200, 50, 50 });
    View& child = root.addChild(std::make_unique<View>(Rect(0, 0, 10, 10)));
    EXPECT_EQ(viewAtPoint(root, { 5, 5 }), &child);
    // This would be the child's place in the space of the root's parent; in the root's own space
    // it lies outside the 50 by 50 bounds.
    EXPECT_EQ(viewAtPoint(root, { 305, 205 }), nullptr);
}

TEST(EnclosingView, walksUpToTheFirstOfItsType)
{
    Tree tree;
    EXPECT_EQ(enclosingView<ScrollView>(tree.document), tree.scroll);
    EXPECT_EQ(enclosingView<ScrollView>(tree.upper), nullptr);
    EXPECT_EQ(enclosingView<ScrollView>(nullptr), nullptr);
}

} // namespace
} // namespace platform
