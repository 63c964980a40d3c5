/*
 * Checks that thinnedPath() drops points from runs of straight lines without moving the drawn line
 * by more than a tolerance. Small tables pin down which points survive, random walks check the
 * distance bound itself, and a smooth curve checks that enough points go. The helpers turn point
 * lists into paths and back, so that results can be compared point by point.
 */
#include "platform/graphics/PathThinning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr double tolerance = 0.1;
constexpr PixelGrid unitGrid {};
const double nan = std::numeric_limits<double>::quiet_NaN();

// Needs at least one point, since front() of an empty vector is undefined.
Path polyline(const std::vector<Point>& points)
{
    Path path;
    path.moveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    return path;
}

// Takes one point from each element, which is enough for the move and line elements that
// polyline() makes.
std::vector<Point> pointsOf(const Path& path)
{
    std::vector<Point> points;
    for (const auto& element : path.elements())
        points.push_back(element.point);
    return points;
}

// NaN is unequal to itself, so a plain comparison would reject a gap that was kept correctly. Two
// points whose x is NaN therefore count as the same, whatever their y.
bool samePoints(const std::vector<Point>& a, const std::vector<Point>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const bool bothNan = std::isnan(a[i].x) && std::isnan(b[i].x);
        if (!bothNan && !(a[i] == b[i]))
            return false;
    }
    return true;
}

struct ThinningCase {
    std::string name;
    std::vector<Point> points;
    std::vector<Point> kept;
};

class PathThinningKeeps : public ::testing::TestWithParam<ThinningCase> { };

TEST_P(PathThinningKeeps, theShapeOfThePolyline)
{
    const ThinningCase& c = GetParam();
    const Path thinned = thinnedPath(polyline(c.points), unitGrid, tolerance);
    EXPECT_TRUE(samePoints(pointsOf(thinned), c.kept)) << ::testing::PrintToString(thinned.elements().size())
                                                       << " elements kept";
    // Comparing points alone would not notice a path that starts with a line, so the first verb is
    // checked separately.
    EXPECT_EQ(thinned.elements().front().verb, Path::Verb::moveTo);
}

// With a tolerance of 0.1, a wobble of 0.05 vanishes. Under the spike of 3, the point (1, 0) lies
// 3 / sqrt(13), about 0.83, from the line to the tip and stays; under the spike of 0.15 it lies
// only about 0.075 away and goes. The line that turns back keeps (4, 0): it is on the same
// infinite line as the ends, but 2 units beyond the segment between them. A point that is not
// finite stays and splits the line into two runs, each thinned to its own ends.
INSTANTIATE_TEST_SUITE_P(Cases, PathThinningKeeps,
    ::testing::Values(
        ThinningCase { "straight_line_to_its_ends", { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 } },
            { { 0, 0 }, { 4, 0 } } },
        ThinningCase { "wobble_within_the_tolerance_to_its_ends",
            { { 0, 0 }, { 1, 0.05 }, { 2, -0.05 }, { 3, 0.02 }, { 4, 0 } }, { { 0, 0 }, { 4, 0 } } },
        ThinningCase { "sharp_corner", { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 2, 1 }, { 2, 2 } },
            { { 0, 0 }, { 2, 0 }, { 2, 2 } } },
        ThinningCase { "spike_of_one_value", { { 0, 0 }, { 1, 0 }, { 2, 3 }, { 3, 0 }, { 4, 0 } },
            { { 0, 0 }, { 1, 0 }, { 2, 3 }, { 3, 0 }, { 4, 0 } } },
        // Its neighbours lie within the tolerance of the lines to its tip.
        ThinningCase { "spike_just_beyond_the_tolerance", { { 0, 0 }, { 1, 0 }, { 2, 0.15 }, { 3, 0 }, { 4, 0 } },
            { { 0, 0 }, { 2, 0.15 }, { 4, 0 } } },
        ThinningCase { "line_that_turns_back_on_itself", { { 0, 0 }, { 1, 0 }, { 4, 0 }, { 2, 0 } },
            { { 0, 0 }, { 4, 0 }, { 2, 0 } } },
        ThinningCase { "gap_at_a_point_that_is_not_finite",
            { { 0, 0 }, { 1, 0 }, { 2, 0 }, { nan, 0 }, { 4, 0 }, { 5, 0 }, { 6, 0 } },
            { { 0, 0 }, { 2, 0 }, { nan, 0 }, { 4, 0 }, { 6, 0 } } },
        ThinningCase { "two_points", { { 0, 0 }, { 1, 1 } }, { { 0, 0 }, { 1, 1 } } }),
    [](const ::testing::TestParamInfo<ThinningCase>& info) { return info.param.name; });

// Thinning works within each run of lines. (1, 0) goes because it lies between (0, 0) and (2, 0);
// the second run starts where the curve ends, at (5, 0), so (6, 0) goes and (7, 0) stays. The line
// after the new move has nothing between its ends to drop.
TEST(PathThinning, keepsCurvesClosesAndMovesAsTheyAre)
{
    Path path;
    path.moveTo({ 0, 0 });
    path.lineTo({ 1, 0 });
    path.lineTo({ 2, 0 });
    path.curveTo({ 3, 1 }, { 4, 1 }, { 5, 0 });
    path.lineTo({ 6, 0 });
    path.lineTo({ 7, 0 });
    path.close();
    path.moveTo({ 10, 10 });
    path.lineTo({ 11, 10 });

    Path expected;
    expected.moveTo({ 0, 0 });
    expected.lineTo({ 2, 0 });
    expected.curveTo({ 3, 1 }, { 4, 1 }, { 5, 0 });
    expected.lineTo({ 7, 0 });
    expected.close();
    expected.moveTo({ 10, 10 });
    expected.lineTo({ 11, 10 });
    EXPECT_EQ(thinnedPath(path, unitGrid, tolerance), expected);
}

// The tolerance is in device pixels: a bump of 0.5 units is two tenths of a
// pixel apart at scale 0.2 and ten at scale 2, and a flipped space is no
// different.
TEST(PathThinning, measuresTheToleranceInDevicePixels)
{
    // The middle point is 0.5 units off the line between the ends. At scale 0.1 that is 0.05
    // pixels, under the tolerance, so two points remain; at scale 2 it is a whole pixel, so all
    // three do.
    const Path bump = polyline({ { 0, 0 }, { 5, 0.5 }, { 10, 0 } });
    EXPECT_EQ(thinnedPath(bump, { .scaleX = 0.1, .scaleY = -0.1 }, tolerance).elements().size(), 2u);
    EXPECT_EQ(thinnedPath(bump, { .scaleX = 2, .scaleY = -2 }, tolerance).elements().size(), 3u);
}

// Projects p onto the line through a and b and clamps the position t to the segment, so a point
// beyond an end is measured to that end. `length` holds the squared length. For p (5, 0.5), a (0,
// 0) and b (10, 0), t is 50 / 100 and the distance 0.5. When a equals b, t stays 0, which avoids
// dividing by zero.
double distanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Random walks, smooth and jagged, steep and flat: each left-out point lies
// within the tolerance of the kept segment over it, in device pixels.
TEST(PathThinning, everyLeftOutPointStaysWithinTheToleranceOfItsSegment)
{
    // A small generator with a fixed start gives the same walks on every run. The top 24 bits of
    // the state, divided by 2^24, give a value from 0 up to but not including 1. The state carries
    // on between combinations, so each one gets a different walk.
    uint32_t state = 12345;
    auto random = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / (1u << 24);
    };
    for (const double step : { 0.01, 0.05, 0.3, 2.0 }) {
        for (const double scale : { 0.5, 2.0 }) {
            std::vector<Point> points { { 0, 0 } };
            double slope = 0;
            for (int i = 1; i < 2000; ++i) {
                slope += (random() - 0.5) * step;
                points.push_back({ points.back().x + random() * 0.5, points.back().y + slope });
            }
            const PixelGrid grid { .scaleX = scale, .scaleY = -scale };
            const std::vector<Point> kept = pointsOf(thinnedPath(polyline(points), grid, tolerance));
            // If nothing were left out, the distance check below would have nothing to measure.
            ASSERT_LT(kept.size(), points.size());
            size_t segment = 0;
            for (const Point& point : points) {
                const Point device { point.x * scale, point.y * scale };
                // `segment` is the index of the next kept point. Input and kept points are walked
                // in step, which relies on kept points being exact copies in their original order.
                // The first point matches kept[0] and moves the index to 1, so a left-out point
                // always has kept[segment - 1] before it and kept[segment] after it.
                if (point == kept[segment]) {
                    if (segment + 1 < kept.size())
                        ++segment;
                    continue;
                }
                ASSERT_GT(segment, 0u);
                const Point a { kept[segment - 1].x * scale, kept[segment - 1].y * scale };
                const Point b { kept[segment].x * scale, kept[segment].y * scale };
                // The factor leaves room for rounding, as this distance may be computed in another
                // order than the one in the thinning. Leaving out the grid's vertical flip does
                // not matter, because mirroring keeps distances.
                EXPECT_LE(distanceToSegment(device, a, b), tolerance * (1 + 1e-9))
                    << "step " << step << ", scale " << scale;
            }
            EXPECT_EQ(kept.back(), points.back());
        }
    }
}

// What makes a thumbnail's graph cheap to draw: a smooth curve of 256 values
// across 230 pixels is handed over as a few dozen segments.
TEST(PathThinning, aSmoothCurveOfAThumbnailKeepsFewPoints)
{
    std::vector<Point> points;
    for (int i = 0; i < 256; ++i) {
        const double x = i / 255.0;
        points.push_back({ 115 * x, 100 * x * x * (3 - 2 * x) });
    }
    const auto thinned = thinnedPath(polyline(points), { .scaleX = 2, .scaleY = -2 }, tolerance);
    EXPECT_LT(thinned.elements().size(), 40u);
}

} // namespace
} // namespace platform
