/*
 * Checks how a scroll view sizes its document and keeps the offset within range. The fixture puts
 * a document of a chosen height into a view 200 wide and 100 high and lays it out, so that both
 * frames are settled before a test scrolls.
 */
#include "platform/view/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

struct ScrollFixture {
    ScrollView scroll;
    View* document;

    explicit ScrollFixture(double documentHeight)
    {
        auto content = std::make_unique<View>();
        content->setFixedHeight(documentHeight);
        // The scroll view takes ownership; the plain pointer is kept only to look at the frame
        // afterwards.
        document = &scroll.setDocumentView(std::move(content));
        scroll.setFrame({ 0, 0, 200, 100 });
        scroll.layout();
    }
};

TEST(ScrollView, documentIsAsWideAsTheScrollViewAndAsTallAsItFits)
{
    ScrollFixture fixture(300);
    EXPECT_EQ(fixture.document->frame(), Rect(0, 0, 200, 300));
    EXPECT_TRUE(fixture.scroll.clipsToBounds());
    EXPECT_FALSE(fixture.scroll.isFlipped());
}

struct OffsetCase {
    const char* name;
    double documentHeight;
    double requested;
    double expected;
};

class ScrollOffset : public ::testing::TestWithParam<OffsetCase> { };

TEST_P(ScrollOffset, staysWithinTheDocument)
{
    ScrollFixture fixture(GetParam().documentHeight);
    fixture.scroll.scrollTo(GetParam().requested);
    EXPECT_EQ(fixture.scroll.scrollOffset(), GetParam().expected);
    // Scrolling moves the document's frame up by the offset. For an offset of 0 this compares with
    // -0, which is equal.
    EXPECT_EQ(fixture.document->frame().minY(), -GetParam().expected);
    // A further layout must keep the offset, not send the document back to its start.
    fixture.scroll.layout();
    EXPECT_EQ(fixture.scroll.scrollOffset(), GetParam().expected);
}

// The largest offset is the document's height less the view's, 300 - 100 = 200, and never below 0,
// so the document of 40 doesn't scroll. NaN must end as 0 too, though it fails every ordering
// comparison.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollOffset,
    ::testing::Values(OffsetCase { "within", 300, 50, 50 }, OffsetCase { "pastTheEnd", 300, 500, 200 },
        OffsetCase { "beforeTheStart", 300, -10, 0 }, OffsetCase { "shortDocument", 40, 30, 0 },
        OffsetCase { "notANumber", 300, std::nan(""), 0 }),
    [](const ::testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

TEST(ScrollView, offsetShrinksWhenTheViewGrows)
{
    ScrollFixture fixture(300);
    fixture.scroll.scrollTo(200);
    fixture.scroll.setFrame({ 0, 0, 200, 250 });
    fixture.scroll.layout();
    // With the view 250 high only 300 - 250 = 50 is left to scroll, so the layout must pull the
    // old offset of 200 back.
    EXPECT_EQ(fixture.scroll.scrollOffset(), 50);
}

} // namespace
} // namespace platform
