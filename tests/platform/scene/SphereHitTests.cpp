#include "platform/scene/SceneRenderer.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::scene;

NodeId addSphere(Scene& scene, Vector3 position, double radius, double opacity = 1)
{
    SceneNode node;
    node.position = position;
    node.opacity = opacity;
    node.geometry = Geometry { Sphere { radius }, Material {} };
    return scene.add(std::move(node));
}

// The default camera stands at (0, 0, 3) and looks at the origin, which
// projects to the viewport's centre.
constexpr platform::Size viewport { 200, 200 };
constexpr platform::Point centre { 100, 100 };

TEST(SphereAtPoint, theNearestOfTheSpheresUnderThePointWins)
{
    Scene scene;
    addSphere(scene, { 0, 0, 0 }, 0.1);
    const NodeId front = addSphere(scene, { 0, 0, 1 }, 0.1);
    const NodeId behindBoth = addSphere(scene, { 0, 0, -1 }, 0.3);
    const CameraState camera;
    EXPECT_EQ(sphereAtPoint(scene, camera, viewport, centre), front);

    // Beyond the front sphere's rim but within the larger one behind it.
    const auto aside = platform::Point { centre.x + 9, centre.y };
    EXPECT_EQ(sphereAtPoint(scene, camera, viewport, aside), behindBoth);
    EXPECT_EQ(sphereAtPoint(scene, camera, viewport, { 0, 0 }), std::nullopt);
}

TEST(SphereAtPoint, aHiddenOrUnshapedNodeIsNeverHit)
{
    Scene scene;
    addSphere(scene, { 0, 0, 0 }, 0.1, 0);
    SceneNode rod;
    rod.geometry = Geometry { Cylinder { 0.5, 2 }, Material {} };
    scene.add(std::move(rod));
    EXPECT_EQ(sphereAtPoint(scene, CameraState {}, viewport, centre), std::nullopt);
    // Nor in an empty viewport.
    const NodeId shown = addSphere(scene, { 0, 0, 0 }, 0.1);
    EXPECT_EQ(sphereAtPoint(scene, CameraState {}, viewport, centre), shown);
    EXPECT_EQ(sphereAtPoint(scene, CameraState {}, { 0, 0 }, centre), std::nullopt);
}

} // namespace
