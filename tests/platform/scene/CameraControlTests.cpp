/*
 * Drives the camera functions (orbit, zoom, pan and the lookup of a scene's camera) with pointer
 * movements and checks the CameraState they return. Each function takes a state and gives back a
 * new one, so the shared constant `start` serves many cases. Where the result matters on screen,
 * the state goes through makeProjection and project, and the check is made in viewport points.
 * There y grows upwards, like the scene's y.
 */
#include "platform/scene/CameraControl.h"
#include "platform/scene/Projection.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>

namespace platform::scene {
namespace {

const CameraState start { { 0.7, 0.35, 1.7 }, { 0, 0, 0 }, {} };

// A length has no sign, so it cannot tell a camera in front of its target from one behind it.
double distance(const CameraState& s) { return length(s.position - s.target); }

struct OrbitCase {
    const char* name;
    Point drag;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside
// OrbitCase.
void PrintTo(const OrbitCase& c, std::ostream* os) { *os << c.name; }

class Orbit : public testing::TestWithParam<OrbitCase> { };

TEST_P(Orbit, keepsTheDistanceAndTheTarget)
{
    const CameraState moved = orbitCamera(start, GetParam().drag);
    EXPECT_NEAR(distance(moved), distance(start), 1e-12);
    EXPECT_EQ(moved.target, start.target);
    // Up stays up, even after a drag far past the pole.
    const Projection p = makeProjection(moved, { 100, 100 });
    // A camera carried over a pole would hang upside down and turn this component negative.
    EXPECT_GT(p.orientation.yAxis.y, 0);
}

INSTANTIATE_TEST_SUITE_P(Drags, Orbit,
    testing::Values(OrbitCase { "right", { 40, 0 } }, OrbitCase { "up", { 0, 25 } },
        OrbitCase { "pastTheTopPole", { 0, -10000 } }, OrbitCase { "pastTheBottomPole", { 0, 10000 } },
        OrbitCase { "diagonal", { -300, 120 } }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Dragging right turns the scene right: the camera swings to the left.
TEST(Orbit, dragRightSwingsTheCameraLeft)
{
    // On the +z axis, looking at the origin, the camera has +x to its right; a swing to the left
    // therefore gives a negative x, and a drag upwards lowers the camera to a negative y.
    const CameraState front { { 0, 0, 2 }, { 0, 0, 0 }, {} };
    EXPECT_LT(orbitCamera(front, { 30, 0 }).position.x, 0);
    EXPECT_LT(orbitCamera(front, { 0, 30 }).position.y, 0);
}

// The factor divides the distance, which starts at 2: factor 2 gives 1, factor 0.5 gives 4.
struct ZoomCase {
    const char* name;
    double factor;
    double expectedDistance;
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class Zoom : public testing::TestWithParam<ZoomCase> { };

TEST_P(Zoom, movesAlongTheViewWithinLimits)
{
    const CameraState front { { 0, 0, 2 }, { 0, 0, 0 }, {} };
    const CameraState zoomed = zoomCamera(front, GetParam().factor);
    EXPECT_NEAR(distance(zoomed), GetParam().expectedDistance, 1e-12);
    EXPECT_EQ(zoomed.position.x, 0);
    // The distance check alone would pass for a camera that had jumped to the far side of the
    // target.
    EXPECT_GT(zoomed.position.z, 0) << "never at or past the target";
}

// Huge and tiny finite factors are clamped to the distance limits, but zero, negative, NaN and
// infinite ones leave the distance at 2. Infinity is thus not treated as a very large zoom.
INSTANTIATE_TEST_SUITE_P(Factors, Zoom,
    testing::Values(ZoomCase { "closer", 2, 1 }, ZoomCase { "farther", 0.5, 4 },
        ZoomCase { "clampedNear", 1e9, minimumCameraDistance }, ZoomCase { "clampedFar", 1e-9, maximumCameraDistance },
        ZoomCase { "zeroIgnored", 0, 2 }, ZoomCase { "negativeIgnored", -3, 2 },
        ZoomCase { "nanIgnored", std::numeric_limits<double>::quiet_NaN(), 2 },
        ZoomCase { "infinityIgnored", std::numeric_limits<double>::infinity(), 2 }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A pan keeps the target at the centre and moves the scene with the pointer.
TEST(Pan, movesCameraAndTargetTogetherWithThePointer)
{
    const Size viewport { 760, 540 };
    const CameraState panned = panCamera(start, { 50, -20 }, viewport.height);
    // The offset from target to camera must survive, which means a pan neither turns nor zooms.
    EXPECT_NEAR(length((panned.position - panned.target) - (start.position - start.target)), 0, 1e-12);
    const auto origin = project(makeProjection(panned, viewport), start.target);
    ASSERT_TRUE(origin);
    // The old target started at the centre (380, 270) and must have moved by exactly the drag, to
    // (430, 250).
    EXPECT_NEAR(origin->point.x, 380 + 50, 1e-9);
    EXPECT_NEAR(origin->point.y, 270 - 20, 1e-9);
}

TEST(Reset, restoresTheSceneCamera)
{
    Scene scene;
    const NodeId target = scene.add(SceneNode { .position = { 0, 1, 0 } });
    SceneNode cameraNode { .position = { 0.7, 0.35, 1.7 } };
    cameraNode.camera = Camera {};
    cameraNode.lookAtTarget = target;
    // The target is added before the camera, because the camera node needs its id.
    const NodeId cameraId = scene.add(cameraNode);

    const CameraState initial = cameraStateFor(scene, cameraId);
    EXPECT_EQ(initial.position, (Vector3 { 0.7, 0.35, 1.7 }));
    EXPECT_EQ(initial.target, (Vector3 { 0, 1, 0 }));
    // The innermost call runs first: pan, then zoom, then orbit. None of them touches the scene,
    // so asking the scene again gives the initial state back.
    CameraState moved = orbitCamera(zoomCamera(panCamera(initial, { 5, 5 }, 100), 3), { 10, 10 });
    EXPECT_NE(moved, initial);
    EXPECT_EQ(cameraStateFor(scene, cameraId), initial);
    EXPECT_EQ(cameraStateFor(scene, std::nullopt), initial) << "first camera by default";
}

} // namespace
} // namespace platform::scene
