/*
 * Checks the scatter plot of Lab samples, first as a scene graph and then as drawn output.
 * makeLabScatterScene thins the samples, places one sphere for each that is kept under a group
 * node, and adds axes, markers, a camera and lights. The tests reach these nodes by their index
 * under the root, so the order of creation is part of what is fixed here. The last test renders
 * the scene into a RecordingContext to see which spheres are really drawn, and in what order.
 */
#include "ui/LabScatter.h"

#include "color/labToDisplayColor.h"
#include "platform/scene/RecordingContext.h"
#include "platform/scene/SceneRenderer.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <limits>
#include <numbers>

using namespace platform::scene;

namespace {

// Yields finite values with L from 0 to 100, a from -30 to 30 and b from 40 down to -40. The cycle
// lengths 101, 7 and 9 share no factor, so a triple repeats only after 6363 samples and a wrong
// step shows up as a wrong position.
std::vector<QLLab> samples(std::size_t n)
{
    std::vector<QLLab> labs(n);
    for (std::size_t i = 0; i < n; ++i)
        labs[i] = { double(i % 101), double(i % 7) * 10 - 30, 40 - double(i % 9) * 10 };
    return labs;
}

// The nodes under the root in order: L axis, top, bottom, a axis, b axis,
// points, camera, ambient, directional.
constexpr std::size_t rootChildren = 9;

// `step` is the expected distance between drawn samples, and `spheres` is the sample count divided
// by it, rounded up.
struct CountCase {
    const char* name;
    std::size_t samples;
    std::size_t step;
    std::size_t spheres;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class LabScatterThinning : public testing::TestWithParam<CountCase> { };

TEST_P(LabScatterThinning, drawsEveryStepthSampleFromTheFirst)
{
    const CountCase& c = GetParam();
    const std::vector<QLLab> labs = samples(c.samples);
    const QLLabScatterScene s = makeLabScatterScene(labs);
    EXPECT_EQ(labScatterStep(c.samples), c.step);
    const auto& root = s.scene.node(Scene::root);
    // This has to stop the test on a mismatch, since the index 5 below would otherwise reach past
    // the end or into another node.
    ASSERT_EQ(root.children.size(), rootChildren);
    const SceneNode& points = s.scene.node(root.children[5]);
    ASSERT_EQ(points.children.size(), c.spheres);
    // The extra 1 is the root itself; the total shows that no stray node was added anywhere.
    EXPECT_EQ(s.scene.size(), 1 + rootChildren + c.spheres);
    for (std::size_t k = 0; k < points.children.size(); ++k) {
        // Sphere k belongs to sample k * step. For 100000 samples the last one is 1515 * 66 =
        // 99990, still within the input.
        EXPECT_EQ(s.scene.node(points.children[k]).position, labScatterPosition(labs[k * c.step])) << k;
    }
}

// The cases sit on both sides of each change: 2999 samples keep step 1, and 3000 go to step 2. The
// step is the count divided by 1500, rounded down but at least 1, so 5999 samples give step 3 and
// 2000 spheres.
INSTANTIATE_TEST_SUITE_P(Counts, LabScatterThinning,
    testing::Values(CountCase { "none", 0, 1, 0 }, CountCase { "one", 1, 1, 1 }, CountCase { "all1499", 1499, 1, 1499 },
        CountCase { "step1At1500", 1500, 1, 1500 }, CountCase { "all2999", 2999, 1, 2999 },
        CountCase { "half3000", 3000, 2, 1500 }, CountCase { "third4500", 4500, 3, 1500 },
        CountCase { "third5999", 5999, 3, 2000 }, CountCase { "most100000", 100000, 66, 1516 }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct PositionCase {
    const char* name;
    QLLab lab;
    Vector3 position;
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class LabScatterPosition : public testing::TestWithParam<PositionCase> { };

// a goes to x and b to -z, both divided by 100, while L is centred: y = (L - 50) / 100. Thus { 90,
// -5, 80 } lands at (-0.05, 0.4, -0.8). EXPECT_DOUBLE_EQ also accepts -0.0 for 0, which a negated
// b of zero can produce.
TEST_P(LabScatterPosition, mapsLabToSceneUnits)
{
    const Vector3 p = labScatterPosition(GetParam().lab);
    EXPECT_DOUBLE_EQ(p.x, GetParam().position.x);
    EXPECT_DOUBLE_EQ(p.y, GetParam().position.y);
    EXPECT_DOUBLE_EQ(p.z, GetParam().position.z);
}

// Values beyond the usual Lab range are not clamped: L 150 and a 250 give y = 1 and x = 2.5.
INSTANTIATE_TEST_SUITE_P(Samples, LabScatterPosition,
    testing::Values(PositionCase { "midGreyAtOrigin", { 50, 0, 0 }, { 0, 0, 0 } },
        PositionCase { "corner", { 100, 100, -100 }, { 1, 0.5, 1 } },
        PositionCase { "blackAtBottom", { 0, 0, 0 }, { 0, -0.5, 0 } },
        PositionCase { "yellowAway", { 90, -5, 80 }, { -0.05, 0.4, -0.8 } },
        PositionCase { "outsideStaysOutside", { 150, 250, 0 }, { 2.5, 1, 0 } }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(LabScatterScene, holdsAxesMarkersCameraAndLightsInOrder)
{
    const QLLabScatterScene s = makeLabScatterScene({ { 50, 0, 0 } });
    const auto& ids = s.scene.node(Scene::root).children;
    ASSERT_EQ(ids.size(), rootChildren);
    // The const reference keeps the lambda alive until the end of the test. The explicit return
    // type avoids copying a SceneNode at each call.
    const auto& node = [&](std::size_t i) -> const SceneNode& { return s.scene.node(ids[i]); };
    const MaterialColor gray = platform::SemanticColor::systemGray;

    // The upright L axis has length 1 and is centred on the origin, so its ends at y = 0.5 and
    // -0.5 are where the white and black markers sit, matching L 100 and L 0.
    EXPECT_EQ(node(0).geometry, (Geometry { Cylinder { 0.0025, 1.0 }, Material { .diffuse = gray } }));
    EXPECT_EQ(node(0).opacity, 1);
    EXPECT_EQ(node(0).eulerAngles, (Vector3 {}));
    EXPECT_EQ(node(1).geometry, (Geometry { Sphere { 0.018 }, Material { .diffuse = labToDisplayColor(100, 0, 0, 1) } }));
    EXPECT_EQ(node(1).position, (Vector3 { 0, 0.5, 0 }));
    EXPECT_EQ(node(2).geometry, (Geometry { Sphere { 0.018 }, Material { .diffuse = labToDisplayColor(0, 0, 0, 1) } }));
    EXPECT_EQ(node(2).position, (Vector3 { 0, -0.5, 0 }));
    // A rod stands along its local y. A quarter turn about z lays the a axis along x, and one
    // about x lays the b axis along z; the length 2 covers -1 to 1, that is -100 to 100.
    for (const auto& [index, name, angles] : { std::tuple { 3, "a", Vector3 { 0, 0, std::numbers::pi / 2 } },
             std::tuple { 4, "b", Vector3 { std::numbers::pi / 2, 0, 0 } } }) {
        EXPECT_EQ(node(index).name, name);
        EXPECT_EQ(node(index).geometry, (Geometry { Cylinder { 0.0015, 2.0 }, Material { .diffuse = gray } }));
        EXPECT_EQ(node(index).eulerAngles, angles);
        EXPECT_EQ(node(index).opacity, 0.35);
    }
    // The group has no shape of its own and stays at the origin, which lets the camera and the
    // directional light use it as their target.
    EXPECT_FALSE(node(5).geometry);
    EXPECT_EQ(node(5).position, (Vector3 {}));

    ASSERT_TRUE(node(6).camera);
    EXPECT_EQ(node(6).position, (Vector3 { 0.7, 0.35, 1.7 }));
    EXPECT_EQ(node(6).lookAtTarget, ids[5]);
    EXPECT_EQ(node(7).light, (Light { .type = LightType::ambient, .intensity = 500 }));
    EXPECT_EQ(node(7).position, (Vector3 {}));
    EXPECT_EQ(node(8).light, (Light { .type = LightType::directional, .intensity = 700 }));
    EXPECT_EQ(node(8).position, (Vector3 { 1, 1, 2 }));
    EXPECT_EQ(node(8).lookAtTarget, ids[5]);

    EXPECT_EQ(s.settings,
        (SceneViewSettings { .allowsCameraControl = true,
            .antialiasingMode = AntialiasingMode::multisampling4X,
            .backgroundColor = platform::SemanticColor::clear,
            .autoenablesDefaultLighting = false,
            .pointOfView = ids[6] }));
    // Pins the enumerator's number as well, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(s.settings.antialiasingMode), 2);
}

TEST(LabScatterScene, givesEverySampleItsOwnColourAndBlackForAnUnusableOne)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The NaN stands once in L and once in a. Such a sample still gets a node in the scene, in
    // black, and keeps its place in the order, so index i matches between `labs` and the spheres.
    const std::vector<QLLab> labs { { 50, 80, 0 }, { nan, 0, 0 }, { 50, 0, -80 }, { 60, nan, 10 } };
    const QLLabScatterScene s = makeLabScatterScene(labs);
    const SceneNode& points = s.scene.node(s.scene.node(Scene::root).children[5]);
    ASSERT_EQ(points.children.size(), labs.size());
    const platform::Color black { 0, 0, 0, 1 };
    const platform::Color expected[] = { labToDisplayColor(50, 80, 0, 1), black, labToDisplayColor(50, 0, -80, 1), black };
    for (std::size_t i = 0; i < labs.size(); ++i) {
        const auto& geometry = s.scene.node(points.children[i]).geometry;
        ASSERT_TRUE(geometry);
        // std::get throws on the wrong alternative, so the shape is checked first.
        ASSERT_TRUE(std::holds_alternative<Sphere>(geometry->shape));
        EXPECT_EQ(std::get<Sphere>(geometry->shape).radius, 0.012);
        EXPECT_EQ(geometry->material.diffuse, MaterialColor { expected[i] }) << i;
        EXPECT_EQ(geometry->material.specular, (MaterialColor { platform::Color { 1, 1, 1, 0.6 } }));
    }
}

// Samples that cannot be placed are not drawn and do not disturb the order
// of the others; the axes and markers still are.
TEST(LabScatterScene, drawsOnlySamplesAtFinitePositions)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Only the first and fourth samples can be drawn. The last one has finite values, but its
    // position is so large that squaring it overflows a double, and it must be left out too.
    const std::vector<QLLab> labs { { 50, 0, -40 }, { nan, 0, 0 }, { 50, inf, 0 }, { 50, 0, 40 }, { -inf, nan, inf },
        { 1e308, 1e308, 1e308 } };
    const QLLabScatterScene s = makeLabScatterScene(labs);
    platform::scene::test::RecordingContext context;
    renderScene(s.scene, s.settings, cameraStateFor(s.scene, s.settings.pointOfView), { 760, 540 }, context);
    std::vector<platform::ShadedDisc> discs;
    std::size_t rods = 0;
    for (const auto& r : context.records) {
        // A sphere is recorded as one shaded disc. The background is clear and adds no record, so
        // whatever else appears is counted as part of the axes.
        if (r.kind == platform::scene::test::RecordingContext::Kind::shadedDisc)
            discs.push_back(r.disc);
        else
            ++rods;
    }
    ASSERT_EQ(discs.size(), 2u + 2u) << "two markers and the two finite samples";
    EXPECT_GT(rods, 0u);
    // b* -40 lies nearer the camera than b* +40, so it is drawn later and larger.
    const auto nearer = std::find_if(discs.begin(), discs.end(), [](const auto& d) { return d.color.blue > d.color.red + 0.1; });
    const auto farther = std::find_if(discs.begin(), discs.end(), [](const auto& d) { return d.color.red > d.color.blue + 0.1; });
    ASSERT_TRUE(nearer != discs.end() && farther != discs.end());
    // These are iterators into the drawing order, so the greater one was drawn later.
    EXPECT_GT(nearer, farther);
    EXPECT_GT(nearer->radius, farther->radius);
}

} // namespace
