/*
 * Checks that a session made from two paths compares the files, and that each reload reads them
 * again. A reload returns nothing on success and otherwise the reason as text; the tests look at
 * the scene only after a reload. The files are written into a scratch folder or taken from the
 * examples.
 */
#include "PreviewSession.h"

#include "ViewerFiles.h"

#include "platform/scene/SceneView.h"
#include "ui/ComparisonCurvesView.h"

#include <gtest/gtest.h>

namespace {

using viewer_test::example;
using viewer_test::firstOfType;

TEST(ComparisonSession, ShowsTheComparisonAndFollowsEitherFile)
{
    viewer_test::ScratchFolder folder;
    const std::string a = folder.write("a.kvr", viewer_test::gamutProfileJson(60, "First"));
    const std::string b = folder.write("b.kvr", viewer_test::gamutProfileJson(60, "Second"));
    // One session lives through all three reloads, so the later results come from the changed
    // files, not from a fresh start. The sample counts go from 60 and 60 to 60 and 61, then to 61
    // and 61.
    PreviewSession session(a, b);
    ASSERT_EQ(session.reload(), std::nullopt);
    ASSERT_NE(session.sceneView(), nullptr);
    EXPECT_EQ(session.shownView().children().front()->frame(), platform::Rect(18, 16, 724, 508));

    // B saved with another number of samples: refused, saying why.
    folder.write("b.kvr", viewer_test::gamutProfileJson(61, "Second"));
    EXPECT_EQ(session.reload(),
        "cannot compare \u201C" + a + "\u201D with \u201C" + b + "\u201D: their samples differ in number (60 and 61)");
    EXPECT_EQ(session.sceneView(), nullptr);

    // A saved to match: the comparison is back.
    folder.write("a.kvr", viewer_test::gamutProfileJson(61, "First"));
    EXPECT_EQ(session.reload(), std::nullopt);
    EXPECT_NE(session.sceneView(), nullptr);
}

TEST(ComparisonSession, CurvesOfTwoFilesOfDifferentKinds)
{
    PreviewSession session(example("warm-neutral-8ink.quad"), example("matte-8ink.vrx"));
    ASSERT_EQ(session.reload(), std::nullopt);
    EXPECT_NE(firstOfType<QLComparisonCurvesView>(session.shownView()), nullptr);
}

TEST(ComparisonSession, AnUnreadableFileIsNamed)
{
    // The missing file is the second of the pair, so the message has to name the one at fault, not
    // simply the first.
    const std::string missing = "/nonexistent/b.quad";
    PreviewSession session(example("warm-neutral-8ink.quad"), missing);
    const auto refusal = session.reload();
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->starts_with(missing + ": ")) << *refusal;
}

} // namespace
