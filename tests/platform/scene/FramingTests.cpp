/*
 * Checks how a camera is placed so that a set of points fills the view. The tests follow the
 * calculation upwards: the bounding sphere of the points, the distance at which a sphere covers a
 * given share of the view, and the complete framing. The last is judged by projecting the points
 * again and measuring their extent in the viewport.
 */
#include "platform/scene/Framing.h"
#include "platform/scene/Projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace platform::scene;

TEST(BoundingSphere, CentredInTheBoxOutToTheFarthestFinitePoint)
{
    // The NaN and infinite points must not count. The three others span x from -1 to 3 and y from
    // 0 to 2, so the box centre is (1, 1, 0), and (-1, 0, 0) lies sqrt(2² + 1²) = sqrt(5) away.
    const std::vector<Vector3> points { { -1, 0, 0 }, { 3, 0, 0 }, { 1, 2, 0 }, { NAN, 0, 0 }, { INFINITY, 9, 9 } };
    const auto sphere = boundingSphere(points);
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->centre, (Vector3 { 1, 1, 0 }));
    EXPECT_DOUBLE_EQ(sphere->radius, std::sqrt(5.0));
    // With no finite point left there is no sphere at all, just as for empty input.
    EXPECT_FALSE(boundingSphere(std::vector<Vector3> { { NAN, 0, 0 } }));
    EXPECT_FALSE(boundingSphere({}));
}

// The outline of the sphere, seen from the framing distance, spans exactly
// the asked share of the field of view.
TEST(FramingDistance, OutlineSpansTheAskedShareOfTheView)
{
    for (const double fill : { 0.5, 0.92, 1.0 }) {
        const Camera camera { .fieldOfView = 60 };
        const double distance = framingDistance(2, camera, fill);
        // A sphere of radius 2 seen from `distance` has a tangent cone with the half-angle asin(2
        // / distance). Its tangent is compared with that of half the 60° field of view, pi / 6,
        // scaled by `fill`.
        const double outline = std::tan(std::asin(2 / distance));
        EXPECT_NEAR(outline, fill * std::tan(std::numbers::pi / 6), 1e-12) << fill;
    }
}

// Framed, the points span nine tenths of the viewport's limiting side,
// centred, whichever side of the viewport the field of view spans.
TEST(FrameCamera, PointsFillTheViewCentred)
{
    // The eight corners of a box shifted by 0.3 in x, so the camera's old target, the origin, is
    // not the centre of the points.
    std::vector<Vector3> points;
    for (const double x : { -0.8, 0.8 })
        for (const double y : { -0.2, 0.2 })
            for (const double z : { -0.6, 0.6 })
                points.push_back({ x + 0.3, y, z });
    for (const auto axis : { FieldOfViewAxis::vertical, FieldOfViewAxis::shorterSide }) {
        CameraState camera { .position = { 1, 1.5, 3 }, .target = {}, .camera = Camera { .fieldOfViewAxis = axis } };
        // The viewport is taller than wide, so the width is the limiting side for both axis
        // settings: the points fill 0.9 of it and may take less of the height.
        const platform::Size viewport { 300, 400 };
        camera = frameCamera(camera, points, viewport, 0.9);
        const Projection projection = makeProjection(camera, viewport);
        double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
        for (const Vector3& point : points) {
            const auto p = project(projection, point);
            ASSERT_TRUE(p);
            minX = std::min(minX, p->point.x);
            maxX = std::max(maxX, p->point.x);
            minY = std::min(minY, p->point.y);
            maxY = std::max(maxY, p->point.y);
        }
        EXPECT_NEAR((maxX - minX) / viewport.width, 0.9, 0.01);
        EXPECT_LE((maxY - minY) / viewport.height, 0.9);
        EXPECT_NEAR((minX + maxX) / 2, viewport.width / 2, 1);
        EXPECT_NEAR((minY + maxY) / 2, viewport.height / 2, 1);
    }
}

TEST(FrameCamera, NothingToSeeLeavesTheCameraAlone)
{
    const CameraState camera;
    EXPECT_EQ(frameCamera(camera, std::vector<Vector3> { { NAN, 0, 0 } }, { 100, 100 }, 0.9), camera);
    // A viewport without width cannot be filled, so a valid point does not move the camera either.
    EXPECT_EQ(frameCamera(camera, std::vector<Vector3> { { 0, 0, 0 } }, { 0, 100 }, 0.9), camera);
}

} // namespace
