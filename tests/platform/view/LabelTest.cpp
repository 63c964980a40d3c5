/*
 * Checks a one-line text view: the size it asks for, what it draws and how it shortens text that
 * is too wide. Drawing goes to a recording context, so the tests read back the string, place, font
 * and colour without looking at pixels. Expected sizes come from the same measuring functions, not
 * from fixed numbers that would depend on the installed fonts.
 */
#include "platform/view/Label.h"

#include "platform/graphics/TextMeasure.h"
#include "platform/view/RecordingContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

const Font title { .size = 18, .weight = FontWeight::semibold };

TEST(Label, keepsItsLineHeightInWholePoints)
{
    Label label("Profile", title);
    EXPECT_EQ(label.fittingHeight(10), std::ceil(lineHeight(title)));
    // The height is the same for a width of 10 and of 1000, so the text never wraps.
    EXPECT_EQ(label.fittingHeight(1000), label.fittingHeight(10));
    EXPECT_EQ(label.stretchPriority(), hugging::required);
    EXPECT_EQ(label.fittingWidth(), std::ceil(measureText("Profile", title).width));
}

TEST(Label, drawsItsTextAtTheTopLeftInItsColourRole)
{
    Label label("Profile", title, SemanticColor::secondaryLabel);
    label.setFrame({ 0, 0, 500, 22 });
    testing::RecordingContext context;
    label.draw(context);
    ASSERT_EQ(context.texts.size(), 1u);
    EXPECT_EQ(context.texts[0].text, "Profile");
    EXPECT_EQ(context.texts[0].origin, (Point { 0, 0 }));
    EXPECT_EQ(context.texts[0].font, title);
    EXPECT_EQ(context.texts[0].color, Appearance::dark().color(SemanticColor::secondaryLabel));
    EXPECT_TRUE(label.isFlipped());
}

TEST(Label, cutsAtTheTailWhenNarrow)
{
    const std::string text = "A very long profile name for a narrow preview";
    Label label(text, title);
    label.setFrame({ 0, 0, 120, 22 });
    testing::RecordingContext context;
    label.draw(context);
    ASSERT_EQ(context.texts.size(), 1u);
    const std::string& shown = context.texts[0].text;
    // The ellipsis is one character but three bytes in UTF-8, hence the 3.
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
    // Searching backwards from position 0 can match only there, so this tests that the rest is a
    // prefix of the text.
    EXPECT_EQ(text.rfind(shown.substr(0, shown.size() - 3), 0), 0u);
    EXPECT_LE(measureText(shown, title).width, 120);
}

} // namespace
} // namespace platform
