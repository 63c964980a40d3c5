/*
 * Checks the step from scene coordinates to viewport points, and the rotation built from Euler
 * angles. makeProjection turns a CameraState and a viewport into a Projection, and project applies
 * it to a point, giving a viewport point with its depth or nothing at all. The rotation tests
 * stand apart and look only at where the local y axis ends up.
 */
#include "platform/scene/Projection.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <numbers>

namespace platform::scene {
namespace {

struct TargetCase {
    const char* name;
    CameraState camera;
    Size viewport;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class ProjectionTarget : public testing::TestWithParam<TargetCase> { };

TEST_P(ProjectionTarget, landsAtTheViewportCentre)
{
    const TargetCase& c = GetParam();
    const auto p = project(makeProjection(c.camera, c.viewport), c.camera.target);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->point.x, c.viewport.width / 2, 1e-9);
    EXPECT_NEAR(p->point.y, c.viewport.height / 2, 1e-9);
    // The target lies on the view axis, so its depth equals its full distance from the camera.
    EXPECT_NEAR(p->depth, length(c.camera.position - c.camera.target), 1e-12);
}

// The cases from above and below look straight along y. There the y axis cannot help to find the
// camera's right side, because its cross product with the view direction is zero.
INSTANTIATE_TEST_SUITE_P(Cameras, ProjectionTarget,
    testing::Values(TargetCase { "front", { { 0, 0, 3 }, { 0, 0, 0 }, {} }, { 760, 540 } },
        TargetCase { "scatter", { { 0.7, 0.35, 1.7 }, { 0, 0, 0 }, {} }, { 760, 540 } },
        TargetCase { "offTarget", { { -2, 5, -1 }, { 1, 2, 3 }, {} }, { 100, 300 } },
        TargetCase { "fromAbove", { { 0, 4, 0 }, { 0, 0, 0 }, {} }, { 200, 200 } },
        TargetCase { "fromBelow", { { 0, -4, 0 }, { 0, 0, 0 }, {} }, { 200, 200 } }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Looking down -z from +z: +x must come out right and +y up (unflipped), with
// the vertical field of view filling the viewport height.
TEST(Projection, keepsRightAndUpAndFillsTheVerticalFieldOfView)
{
    const CameraState camera { { 0, 0, 2 }, { 0, 0, 0 }, {} };
    const Projection projection = makeProjection(camera, { 800, 600 });
    // Half of the 60° field of view is pi / 6, so the edge lies at about 1.155 and must land on y
    // = 600, the top of a viewport whose y grows upwards.
    const double edge = 2 * std::tan(std::numbers::pi / 6); // top of the view at depth 2
    const auto right = project(projection, Vector3 { 0.5, 0, 0 });
    const auto top = project(projection, Vector3 { 0, edge, 0 });
    ASSERT_TRUE(right && top);
    EXPECT_GT(right->point.x, 400);
    EXPECT_NEAR(right->point.y, 300, 1e-9);
    EXPECT_NEAR(top->point.x, 400, 1e-9);
    EXPECT_NEAR(top->point.y, 600, 1e-9);
}

TEST(Projection, refusesPointsBehindTheNearPlaneOrNotFinite)
{
    const Projection projection = makeProjection({ { 0, 0, 2 }, { 0, 0, 0 }, {} }, { 100, 100 });
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The camera is at z = 2 and looks towards -z, so this point is behind it. The next is in
    // front, but at a depth of only 0.005.
    EXPECT_FALSE(project(projection, Vector3 { 0, 0, 3 }));
    EXPECT_FALSE(project(projection, Vector3 { 0, 0, 1.995 }));
    EXPECT_FALSE(project(projection, Vector3 { nan, 0, 0 }));
    EXPECT_FALSE(project(projection, Vector3 { 0, inf, 0 }));
    EXPECT_FALSE(project(projection, Vector3 { 0, 0, -inf }));
    // A depth of 0.02 is accepted, so the near plane has to lie between 0.005 and 0.02.
    EXPECT_TRUE(project(projection, Vector3 { 0, 0, 1.98 }));
}

struct EulerCase {
    const char* name;
    Vector3 angles;
    Vector3 expectedYAxis; // where a rod along local y ends up
};

void PrintTo(const EulerCase& c, std::ostream* os) { *os << c.name; }

class EulerAngles : public testing::TestWithParam<EulerCase> { };

TEST_P(EulerAngles, turnTheLocalYAxis)
{
    // The tolerances below are needed because the cosine of a rounded pi / 2 is not exactly zero.
    const Vector3 y = rotationFromEuler(GetParam().angles) * Vector3 { 0, 1, 0 };
    const Vector3 e = GetParam().expectedYAxis;
    EXPECT_NEAR(y.x, e.x, 1e-12);
    EXPECT_NEAR(y.y, e.y, 1e-12);
    EXPECT_NEAR(y.z, e.z, 1e-12);
}

constexpr double halfPi = std::numbers::pi / 2;

// The last case fixes the order of the turns. With yaw first, the rod would not move until the
// roll and would end at (-1, 0, 0) instead of (0, 0, 1).
INSTANTIATE_TEST_SUITE_P(Rods, EulerAngles,
    testing::Values(EulerCase { "none", { 0, 0, 0 }, { 0, 1, 0 } },
        EulerCase { "rollLiesAlongX", { 0, 0, halfPi }, { -1, 0, 0 } },
        EulerCase { "pitchLiesAlongZ", { halfPi, 0, 0 }, { 0, 0, 1 } },
        EulerCase { "yawKeepsY", { 0, halfPi, 0 }, { 0, 1, 0 } },
        // Roll first, then yaw: the rod first lies along -x, then turns to +z.
        EulerCase { "rollThenYaw", { 0, halfPi, halfPi }, { 0, 0, 1 } }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace platform::scene
