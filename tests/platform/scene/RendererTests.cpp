/*
 * Renders small scenes into a RecordingContext and checks the recorded fills and discs. Most tests
 * begin with litScene, add a few nodes and look from frontCamera at a 400 by 300 viewport. The
 * spheres helper then picks out the discs in drawing order, which is how order, size, colour and
 * shading are compared. The scene's full ambient light leaves material colours unchanged, so a
 * disc can be recognised by its colour.
 */
#include "platform/scene/SceneRenderer.h"

#include "platform/scene/RecordingContext.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform::scene {
namespace {

using test::RecordingContext;

constexpr Color red { 1, 0, 0, 1 };
constexpr Color blue { 0, 0, 1, 1 };
constexpr Size viewport { 400, 300 };
const CameraState frontCamera { { 0, 0, 3 }, { 0, 0, 0 }, {} };
// A clear background draws nothing, so the records hold the scene's own shapes only.
const SceneViewSettings clearBackground { .backgroundColor = SemanticColor::clear };

SceneNode ball(Vector3 position, Color color, double radius = 0.1)
{
    SceneNode node;
    node.position = position;
    node.geometry = Geometry { Sphere { radius }, Material { .diffuse = color } };
    return node;
}

// The light is the first node added after the root and so gets id 1, which the directional light
// test relies on.
Scene litScene()
{
    Scene scene;
    SceneNode ambient;
    ambient.light = Light { .type = LightType::ambient, .intensity = 1000 };
    scene.add(std::move(ambient));
    return scene;
}

// Keeps the order of the records, so the last disc is the one painted on top.
std::vector<ShadedDisc> spheres(const RecordingContext& context)
{
    std::vector<ShadedDisc> result;
    for (const auto& r : context.records) {
        if (r.kind == RecordingContext::Kind::shadedDisc)
            result.push_back(r.disc);
    }
    return result;
}

// Whichever order the scene holds them in, the nearer sphere comes last.
TEST(SceneRenderer, drawsANearerSphereOverAFartherOne)
{
    // Both insertion orders are tried, because a renderer that merely followed the scene's order
    // would pass with one of them.
    for (const bool nearFirst : { true, false }) {
        Scene scene = litScene();
        // The camera is at z = 3, so this ball is about 2 away and the other 4; with equal radii
        // the nearer one must also come out larger.
        const SceneNode nearBall = ball({ 0.05, 0, 1 }, red);
        const SceneNode farBall = ball({ 0, 0, -1 }, blue);
        scene.add(nearFirst ? nearBall : farBall);
        scene.add(nearFirst ? farBall : nearBall);
        RecordingContext context;
        renderScene(scene, clearBackground, frontCamera, viewport, context);
        const auto drawn = spheres(context);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].color.blue, 1) << "far sphere first";
        EXPECT_EQ(drawn[1].color.red, 1) << "near sphere last";
        EXPECT_GT(drawn[1].radius, drawn[0].radius);
    }
}

TEST(SceneRenderer, drawsASphereAtTheTargetInTheMiddle)
{
    Scene scene = litScene();
    scene.add(ball({ 0, 0, 0 }, red, 0.2));
    RecordingContext context;
    renderScene(scene, clearBackground, frontCamera, viewport, context);
    const auto drawn = spheres(context);
    ASSERT_EQ(drawn.size(), 1u);
    // The camera looks at the origin, so the ball lands at half of 400 and half of 300.
    EXPECT_DOUBLE_EQ(drawn[0].center.x, 200);
    EXPECT_DOUBLE_EQ(drawn[0].center.y, 150);
    // Radius 0.2 at distance 3 with a 60° vertical field of view.
    EXPECT_NEAR(drawn[0].radius, 0.2 * 150 / std::tan(M_PI / 6) / 3, 1e-9);
}

// Non-finite positions are dropped before the depth sort; the rest draw.
TEST(SceneRenderer, skipsSpheresAtNonFinitePositions)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Scene scene = litScene();
    scene.add(ball({ nan, 0, 0 }, blue));
    scene.add(ball({ 0.3, 0, 0 }, red));
    scene.add(ball({ 0, inf, 0 }, blue));
    scene.add(ball({ 0, 0, -inf }, blue));
    // These coordinates are finite, but their squares overflow a double, so a check for finite
    // input alone does not catch this ball.
    scene.add(ball({ 1e300, 1e300, 0 }, blue));
    scene.add(ball({ -0.3, 0, 0 }, red));
    RecordingContext context;
    renderScene(scene, clearBackground, frontCamera, viewport, context);
    const auto drawn = spheres(context);
    // The two red balls lie between and after the unusable ones, so a renderer that stopped at the
    // first bad position would fail.
    ASSERT_EQ(drawn.size(), 2u);
    for (const auto& d : drawn)
        EXPECT_EQ(d.color.red, 1);
}

TEST(SceneRenderer, appliesOpacityDownTheTreeAndResolvesSemanticColours)
{
    Scene scene = litScene();
    SceneNode group;
    // The group has no geometry and only passes its opacity on: 0.5 times the rod's 0.5 gives the
    // alpha of 0.25 expected below.
    group.opacity = 0.5;
    const NodeId parent = scene.add(group);
    SceneNode rod;
    rod.opacity = 0.5;
    rod.geometry = Geometry { Cylinder { 0.01, 1 }, Material { .diffuse = SemanticColor::systemGray } };
    scene.add(rod, parent);
    RecordingContext context;
    renderScene(scene, clearBackground, frontCamera, viewport, context);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(context.records.empty());
    // The gray is asked of the context instead of being written as numbers, so the test holds for
    // whichever definition of Appearance is linked.
    const Color gray = context.resolve(SemanticColor::systemGray);
    for (const auto& r : context.records) {
        EXPECT_EQ(r.kind, RecordingContext::Kind::fill);
        EXPECT_DOUBLE_EQ(r.color.alpha, 0.25);
        EXPECT_NEAR(r.color.red, gray.red, 1e-12); // full ambient light, no other
    }
}

TEST(SceneRenderer, paintsTheBackgroundFirstUnlessClear)
{
    Scene scene = litScene();
    scene.add(ball({ 0, 0, 0 }, red));
    RecordingContext context;
    renderScene(scene, { .backgroundColor = Color { 0.2, 0.2, 0.2, 1 } }, frontCamera, viewport, context);
    // One record for the background and one for the ball; the background comes first, or it would
    // cover the ball.
    ASSERT_EQ(context.records.size(), 2u);
    EXPECT_EQ(context.records[0].path, Path::rect({ 0, 0, 400, 300 }));
    EXPECT_EQ(context.records[0].color, (Color { 0.2, 0.2, 0.2, 1 }));

    // A separate context is needed, since the records of the first rendering would be counted too.
    RecordingContext clearContext;
    renderScene(scene, clearBackground, frontCamera, viewport, clearContext);
    EXPECT_EQ(clearContext.records.size(), 1u);
}

// The highlight sits towards the light, and the shade darkens the sphere
// towards the rim away from it.
TEST(SceneRenderer, shadesTowardsTheDirectionalLight)
{
    Scene scene = litScene();
    // Node 1 is the ambient light from litScene. Lowering it from 1000 to 300 leaves the side away
    // from the sun darker; at full strength there would be little room for a difference.
    scene.node(1).light->intensity = 300;
    SceneNode sun;
    sun.position = { 1, 1, 0 };
    sun.light = Light { .type = LightType::directional, .intensity = 1000 };
    // The ball goes in before the sun, whose lookAtTarget needs the ball's id.
    const NodeId target = scene.add(ball({ 0, 0, 0 }, { 0.5, 0.5, 0.5, 1 }, 0.3));
    sun.lookAtTarget = target;
    scene.add(sun);
    RecordingContext context;
    renderScene(scene, clearBackground, frontCamera, viewport, context);
    const auto drawn = spheres(context);
    ASSERT_EQ(drawn.size(), 1u);
    // The sun stands at (1, 1, 0) and shines on the origin, so the highlight moves right and up,
    // to a greater x and a greater y.
    EXPECT_GT(drawn[0].focus.x, drawn[0].center.x);
    EXPECT_GT(drawn[0].focus.y, drawn[0].center.y);
    // The last stop is the rim, and it must be more opaque than the second stop. With red at 0 it
    // darkens what lies beneath instead of tinting it.
    EXPECT_GT(drawn[0].shade.back().color.alpha, drawn[0].shade[1].color.alpha);
    EXPECT_EQ(drawn[0].shade.back().color.red, 0) << "darkening only at the rim";
}

TEST(SceneRenderer, drawsRodsThatCrossTheNearPlaneOnlyInFront)
{
    Scene scene = litScene();
    SceneNode rod;
    rod.eulerAngles = { M_PI / 2, 0, 0 }; // along z, through the camera
    // A length of 10 centred on the origin reaches from z = -5 to 5, past the camera at z = 3, so
    // a part of the rod lies behind the viewer.
    rod.geometry = Geometry { Cylinder { 0.01, 10 }, Material {} };
    scene.add(rod);
    RecordingContext context;
    renderScene(scene, clearBackground, frontCamera, viewport, context);
    // The part in front must still be drawn; dropping the whole rod would make the loop below pass
    // for nothing.
    EXPECT_FALSE(context.records.empty());
    for (const auto& r : context.records) {
        for (const auto& e : r.path.elements()) {
            if (e.verb != Path::Verb::close) {
                // Dividing by a depth of zero at the camera would give infinite or NaN
                // coordinates, so the rod has to be cut before it is projected.
                EXPECT_TRUE(std::isfinite(e.point.x) && std::isfinite(e.point.y));
            }
        }
    }
}

// Without lights a scene is dark, unless the view adds its default light.
TEST(SceneRenderer, addsTheDefaultLightOnlyWhenAskedAndUnlit)
{
    // Built without litScene on purpose, as an ambient light would make the default one
    // unnecessary.
    Scene scene;
    scene.add(ball({ 0, 0, 0 }, red));
    for (const bool automatic : { false, true }) {
        SceneViewSettings settings = clearBackground;
        settings.autoenablesDefaultLighting = automatic;
        RecordingContext context;
        renderScene(scene, settings, frontCamera, viewport, context);
        const auto drawn = spheres(context);
        ASSERT_EQ(drawn.size(), 1u);
        // Without light the ball is still drawn, but black; with the default light its red reaches
        // the full value of 1.
        EXPECT_EQ(drawn[0].color.red, automatic ? 1 : 0);
    }
}

} // namespace
} // namespace platform::scene
