/*
 * Draws QLColorRampView into a RecordingGraphicsContext and compares the recorded calls with the
 * expected ones for no, one, two and five samples. Most tests draw through drawRamp and pass
 * expectFramedPaint the single painting call that differs, while the frame around it stays the
 * same. Expected colours are computed from the samples or resolved from the appearance, so no
 * colour is written here as a number.
 */
#include "ui/ColorRampView.h"

#include "color/labToDisplayColor.h"
#include "support/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::GradientStop;
using platform::Path;
using platform::Rect;
using platform::SemanticColor;
using test::FillCall;
using test::LinearGradientCall;
using test::RecordedCall;
using test::RecordingGraphicsContext;

namespace {

const Rect bounds { 10, 20, 200, 30 };
// The outline: the bounds inset by half the border width, corners of 4.
const Path outline = Path::roundedRect({ 10.5, 20.5, 199, 29 }, 4);

Color display(const QLLab& lab)
{
    return labToDisplayColor(lab.L, lab.a, lab.b, 1);
}

std::vector<RecordedCall> drawRamp(RecordingGraphicsContext& context, std::vector<QLLab> labs)
{
    QLColorRampView view;
    view.setLabs(std::move(labs));
    view.drawInBounds(context, bounds);
    return context.calls();
}

// Everything but the one painting call: clipped to the outline, then the
// outline stroked in the separator colour outside the clip.
void expectFramedPaint(const RecordingGraphicsContext& context, const RecordedCall& paint)
{
    // The whole list is compared, so an extra, missing or reordered call fails. The stroke's empty
    // clip list shows that it comes after the restore; under the clip, the outer half of the line
    // would be cut away.
    const std::vector<RecordedCall> expected {
        test::SaveCall {},
        test::ClipCall { outline },
        paint,
        test::RestoreCall {},
        test::StrokeCall { outline, context.resolve(SemanticColor::separator), { .lineWidth = 1 }, {} },
    };
    EXPECT_EQ(context.calls(), expected);
}

TEST(ColorRampView, startsWithoutSamples)
{
    EXPECT_TRUE(QLColorRampView().labs().empty());
}

TEST(ColorRampView, withoutSamplesFillsWithQuaternaryLabel)
{
    RecordingGraphicsContext context;
    drawRamp(context, {});
    // The fill is the plain rectangle of the bounds; the rounded corners come from the clip alone.
    expectFramedPaint(
        context, FillCall { Path::rect(bounds), context.resolve(SemanticColor::quaternaryLabel), { outline } });
}

TEST(ColorRampView, oneSampleFillsTheWholeStrip)
{
    RecordingGraphicsContext context;
    const QLLab red { 50, 80, 0 };
    drawRamp(context, { red });
    expectFramedPaint(context, FillCall { Path::rect(bounds), display(red), { outline } });
}

TEST(ColorRampView, twoSamplesBlendFromTheLeftEdgeToTheRightEdge)
{
    RecordingGraphicsContext context;
    const QLLab black { 0, 0, 0 }, white { 100, 0, 0 };
    drawRamp(context, { black, white });
    // The gradient runs level at mid-height, y = 20 + 30 / 2 = 35, from x = 10 to 10 + 200 = 210.
    expectFramedPaint(context,
        LinearGradientCall { { { 0, display(black) }, { 1, display(white) } }, { 10, 35 }, { 210, 35 }, { outline } });
}

TEST(ColorRampView, fiveSamplesAreSpreadEvenly)
{
    RecordingGraphicsContext context;
    const std::vector<QLLab> labs { { 0, 0, 0 }, { 25, 10, -10 }, { 50, 80, 0 }, { 75, 0, -80 }, { 100, 0, 0 } };
    drawRamp(context, labs);
    std::vector<GradientStop> stops;
    // Sample i of five lies at i / 4, so the first and last sit on the strip's edges.
    const double locations[] = { 0, 0.25, 0.5, 0.75, 1 };
    for (size_t i = 0; i < labs.size(); ++i)
        stops.push_back({ locations[i], display(labs[i]) });
    expectFramedPaint(context, LinearGradientCall { stops, { 10, 35 }, { 210, 35 }, { outline } });
}

// A layout may leave the strip no width: the outline inset by half the border
// then has a negative size.
TEST(ColorRampView, stripNarrowerThanItsBorderStillDrawsItsOutline)
{
    RecordingGraphicsContext context;
    QLColorRampView view;
    view.setLabs({ { 50, 0, 0 }, { 60, 0, 0 } });
    view.drawInBounds(context, { 0, 0, 0, 18 });
    const auto strokes = context.callsOf<test::StrokeCall>();
    ASSERT_EQ(strokes.size(), 1u);
    // Insetting by 0.5 on each side turns 0 by 18 into -1 by 17, and the outline is then expected
    // as a plain rectangle without rounded corners.
    EXPECT_EQ(strokes[0].path, Path::rect({ 0.5, 0.5, -1, 17 }));
    EXPECT_EQ(context.saveDepth(), 0u);
}

} // namespace
