/*
 * Drives a PreviewSession directly, as a window would: load the file with reload, set the size,
 * then feed it drags, wheel steps and double clicks. The tests look at the view tree the session
 * shows and at the camera of its scene view, if it has one. They also rewrite the file between
 * reloads to see what carries over: the camera and scroll offset for the same kind of file, a
 * refusal message for a bad one, a fresh start for another kind.
 */
#include "PreviewSession.h"

#include "RefusalView.h"
#include "ViewerFiles.h"

#include "platform/view/HitTest.h"
#include "platform/view/ScrollView.h"
#include "ui/CurveGraphView.h"

#include <gtest/gtest.h>

namespace {

using platform::Point;
using platform::Rect;
using viewer_test::example;
using viewer_test::firstOfType;

platform::Point centre(Rect rect) { return { rect.midX(), rect.midY() }; }

// Tests on a file whose preview has a 3D plot. A fatal failure in SetUp skips the test body, which
// is why the helpers below can use the scene view without checking it.
struct PlotSession : testing::Test {
    PreviewSession session { example("studio-gamut-v3.kvr") };

    void SetUp() override
    {
        // The session has been given only a path so far; reload is what reads the file and gives
        // it a scene view to test.
        ASSERT_EQ(session.reload(), std::nullopt);
        ASSERT_NE(session.sceneView(), nullptr);
    }
    Rect plotFrame() { return session.sceneView()->frameInRoot(); }
    // Returned by value, so a camera saved before a gesture can be compared with the one after it.
    platform::scene::CameraState camera() { return session.sceneView()->camera(); }
};

TEST_F(PlotSession, opensAtTheHostsSizeWithTheMargins)
{
    EXPECT_EQ(session.size(), (platform::Size { 760, 540 }));
    const auto& preview = *session.shownView().children().front();
    // Margins of 18 at the sides and 16 above and below: 760 - 2 * 18 = 724 and 540 - 2 * 16 =
    // 508.
    EXPECT_EQ(preview.frame(), Rect(18, 16, 724, 508));
}

TEST_F(PlotSession, dragOnThePlotOrbitsAndElsewhereDoesNothing)
{
    const auto before = camera();
    // The header sits above the plot.
    EXPECT_EQ(session.beginDrag({ 40, 20 }, false), PreviewSession::DragAction::none);
    // A drag that began outside the plot stays without effect, wherever the pointer goes
    // afterwards.
    EXPECT_FALSE(session.dragTo({ 140, 60 }));
    EXPECT_EQ(camera(), before);

    const Point start = centre(plotFrame());
    EXPECT_EQ(session.beginDrag(start, false), PreviewSession::DragAction::orbit);
    EXPECT_TRUE(session.dragTo({ start.x + 40, start.y }));
    session.endDrag();
    // Orbiting turns the camera around a fixed target, so only its position may change. This is
    // what tells it from panning.
    EXPECT_EQ(camera().target, before.target);
    EXPECT_NE(camera().position, before.position);
}

TEST_F(PlotSession, panningMovesTheTargetWithTheCamera)
{
    const auto before = camera();
    const Point start = centre(plotFrame());
    // The second argument chooses the action: the same starting point gives an orbit with false
    // and a pan with true.
    EXPECT_EQ(session.beginDrag(start, true), PreviewSession::DragAction::pan);
    EXPECT_TRUE(session.dragTo({ start.x + 30, start.y - 20 }));
    EXPECT_NE(camera().target, before.target);
}

TEST_F(PlotSession, wheelZoomsOnlyOverThePlotAndDoubleClickResets)
{
    const auto before = camera();
    // The same wheel movement is tried over the header first, where the session must report that
    // nothing happened.
    EXPECT_FALSE(session.scroll({ 40, 20 }, -3, PreviewSession::ScrollUnit::wheelSteps));
    EXPECT_TRUE(session.scroll(centre(plotFrame()), -3, PreviewSession::ScrollUnit::wheelSteps));
    // The distance to the target measures the zoom. Negative wheel steps shorten it, and a zoom
    // factor of 0.5 lengthens it again.
    const double closer = length(camera().position - camera().target);
    EXPECT_LT(closer, length(before.position - before.target));
    EXPECT_TRUE(session.zoom(centre(plotFrame()), 0.5));
    EXPECT_GT(length(camera().position - camera().target), closer);

    EXPECT_FALSE(session.resetCamera({ 40, 20 }));
    EXPECT_TRUE(session.resetCamera(centre(plotFrame())));
    // Exact equality: the reset restores the opening camera itself, and the refused reset over the
    // header has not disturbed anything.
    EXPECT_EQ(camera(), before);
}

TEST_F(PlotSession, rereadingTheSameKindKeepsTheCamera)
{
    session.beginDrag(centre(plotFrame()), false);
    session.dragTo({ centre(plotFrame()).x + 50, centre(plotFrame()).y + 20 });
    // The camera as the drag left it. The drag is not ended before the reload, and the turn must
    // still be kept.
    const auto turned = camera();
    ASSERT_EQ(session.reload(), std::nullopt);
    EXPECT_EQ(camera(), turned);
}

TEST(PreviewSession, resizeLaysOutAgainKeepingMarginsAndTheGraphsAspect)
{
    PreviewSession session(example("warm-neutral-8ink.quad"));
    ASSERT_EQ(session.reload(), std::nullopt);
    // Nearly square, tall and very wide windows, so that width limits the graph in some and height
    // in others.
    for (const platform::Size size : { platform::Size { 760, 540 }, platform::Size { 400, 300 }, platform::Size { 500, 800 },
             platform::Size { 1200, 400 } }) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        session.resize(size);
        const auto& preview = *session.shownView().children().front();
        // The margins don't scale with the window: at 400x300 the preview is 364x268.
        EXPECT_EQ(preview.frame(), Rect(18, 16, size.width - 36, size.height - 32));
        auto* graph = firstOfType<QLCurveGraphView>(session.shownView());
        ASSERT_NE(graph, nullptr);
        const Rect frame = graph->frameInRoot();
        EXPECT_NEAR(frame.width() / frame.height(), 4.0 / 3.0, 1e-9);
        // The graph has to shrink to keep its 4:3 shape in a low window, and may not run into the
        // bottom margin of 16. The small tolerance is for rounding.
        EXPECT_LE(frame.maxY(), size.height - 16 + 1e-9);
    }
}

TEST(PreviewSession, wheelScrollsTheListUnderThePointer)
{
    PreviewSession session(example("warm-carbon-v1.kvr"));
    ASSERT_EQ(session.reload(), std::nullopt);
    // Low enough that the list is taller than its frame; without that there would be nothing to
    // scroll.
    session.resize({ 760, 300 });
    auto* scroll = firstOfType<platform::ScrollView>(session.shownView());
    ASSERT_NE(scroll, nullptr);
    const Point inList = centre(scroll->frameInRoot());
    EXPECT_TRUE(session.scroll(inList, 2, PreviewSession::ScrollUnit::wheelSteps));
    const double offset = scroll->scrollOffset();
    EXPECT_GT(offset, 0);
    EXPECT_TRUE(session.scroll(inList, -10, PreviewSession::ScrollUnit::points));
    // Points move the list by exactly their number, whereas wheel steps are turned into a distance
    // by the session, so for those the test only asks that the offset grew.
    EXPECT_DOUBLE_EQ(scroll->scrollOffset(), offset - 10);
    // Past the top it stops.
    EXPECT_TRUE(session.scroll(inList, -1000, PreviewSession::ScrollUnit::points));
    EXPECT_EQ(scroll->scrollOffset(), 0);
    // Already at the top, so the session reports that nothing moved. The call before it still
    // returned true, because it covered the last stretch.
    EXPECT_FALSE(session.scroll(inList, -1, PreviewSession::ScrollUnit::wheelSteps));

    // The offset survives a new save of the file.
    session.scroll(inList, 1, PreviewSession::ScrollUnit::wheelSteps);
    const double kept = scroll->scrollOffset();
    ASSERT_EQ(session.reload(), std::nullopt);
    // The scroll view is looked up again, since the reload may have replaced the tree that the
    // earlier pointer belongs to.
    EXPECT_EQ(firstOfType<platform::ScrollView>(session.shownView())->scrollOffset(), kept);
}

TEST(PreviewSession, refusedSaveShowsItsMessageAndAGoodOneBringsThePreviewBack)
{
    viewer_test::ScratchFolder folder;
    const std::string file = folder.write("profile.kvr", viewer_test::gamutProfileJson(50));
    PreviewSession session(file);
    ASSERT_EQ(session.reload(), std::nullopt);
    auto* scene = session.sceneView();
    ASSERT_NE(scene, nullptr);
    scene->orbit({ 60, 10 });
    const auto turned = scene->camera();

    // JSON cut off in the middle, as an unfinished save would leave it.
    folder.write("profile.kvr", "{\"version\":3,");
    EXPECT_EQ(session.reload(), "Could not read the file as a KVR ink profile.");
    auto* refusal = dynamic_cast<RefusalView*>(&session.shownView());
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->label().text(), "Could not read the file as a KVR ink profile.");
    // A refusal takes the plot away, so callers must check sceneView for null after each reload.
    EXPECT_EQ(session.sceneView(), nullptr);
    // Nothing under the pointer moves a camera that is not shown.
    EXPECT_EQ(session.beginDrag({ 380, 270 }, false), PreviewSession::DragAction::none);

    folder.write("profile.kvr", viewer_test::gamutProfileJson(80));
    EXPECT_EQ(session.reload(), std::nullopt);
    ASSERT_NE(session.sceneView(), nullptr);
    // The camera outlives the refusal in between, and the new file has 80 samples instead of 50:
    // what counts is the kind of file, not its content.
    EXPECT_EQ(session.sceneView()->camera(), turned);
}

TEST(PreviewSession, aNewKindStartsAfresh)
{
    viewer_test::ScratchFolder folder;
    std::ifstream v1(example("warm-carbon-v1.kvr"));
    // Read whole, so that the same path can later hold a profile of another version.
    const std::string v1Bytes((std::istreambuf_iterator<char>(v1)), std::istreambuf_iterator<char>());
    const std::string file = folder.write("profile.kvr", viewer_test::gamutProfileJson(20));
    PreviewSession session(file);
    ASSERT_EQ(session.reload(), std::nullopt);
    session.sceneView()->orbit({ 60, 10 });

    folder.write("profile.kvr", v1Bytes);
    ASSERT_EQ(session.reload(), std::nullopt);
    // The version 1 file shows a list in place of the plot, which makes it another kind although
    // the file name is unchanged.
    EXPECT_EQ(session.sceneView(), nullptr);
    EXPECT_NE(firstOfType<platform::ScrollView>(session.shownView()), nullptr);

    folder.write("profile.kvr", viewer_test::gamutProfileJson(20));
    ASSERT_EQ(session.reload(), std::nullopt);
    auto* scene = session.sceneView();
    const auto turned = scene->camera();
    scene->resetCamera();
    // Resetting must change nothing, which shows that the camera was already at its start and the
    // orbit made before the change of kind is gone.
    EXPECT_EQ(scene->camera(), turned);
}

TEST(PreviewSession, missingFileIsRefusedWithTheReadError)
{
    viewer_test::ScratchFolder folder;
    PreviewSession session(folder.path("gone.vlp"));
    EXPECT_EQ(session.reload(), "The file \u201Cgone.vlp\u201D couldn\u2019t be opened because there is no such file.");
    session.resize({ 300, 200 });
    // A cast to a reference throws if another view is shown, and the test then fails instead of
    // going on with a null pointer.
    const auto& label = dynamic_cast<RefusalView&>(session.shownView()).label();
    // Centred, and cut to the window less its margins.
    EXPECT_NEAR(label.frame().midX(), 150, 0.5);
    EXPECT_NEAR(label.frame().midY(), 100, 0.5);
    // The side margins of 18 each leave 264 of the 300 points for the text.
    EXPECT_LE(label.frame().width(), 300 - 36);
}

} // namespace
