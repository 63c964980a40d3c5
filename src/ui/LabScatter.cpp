#include "ui/LabScatter.h"

#include "color/labToDisplayColor.h"
#include "platform/scene/Framing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace platform::scene;

namespace {

// labToDisplayColor passes NaN through; such a colour cannot be drawn, so the
// sample shows black.
platform::Color displayColor(double L, double a, double b)
{
    const platform::Color c = labToDisplayColor(L, a, b, 1.0);
    const bool usable = std::isfinite(c.red) && std::isfinite(c.green) && std::isfinite(c.blue) && std::isfinite(c.alpha);
    return usable ? c : platform::Color { 0, 0, 0, 1 };
}

SceneNode shapeNode(std::string name, Shape shape, MaterialColor diffuse, Vector3 position = {})
{
    SceneNode node;
    node.name = std::move(name);
    node.position = position;
    node.geometry = Geometry { shape, Material { .diffuse = diffuse } };
    return node;
}

SceneNode axisNode(std::string name, Vector3 eulerAngles)
{
    SceneNode node = shapeNode(std::move(name), Cylinder { 0.0015, 2.0 }, platform::SemanticColor::systemGray);
    node.eulerAngles = eulerAngles;
    node.opacity = 0.35;
    return node;
}

// Where the camera of the whole L*a*b* space stands; a framed camera looks
// from the same direction.
constexpr Vector3 seedCameraPosition { 0.7, 0.35, 1.7 };
// A chart's gamut is wide in a* and b* and shallow in L*: seen from higher
// up than the seed camera (30° rather than 11°, from the same side), its
// spread in b* shows and it fills a panel of any shape better.
constexpr Vector3 framedCameraDirection { 0.7, 1.06, 1.7 };
constexpr double sampleRadius = 0.012;
// Of the view's shorter side, the framed samples' bounding sphere spans this
// much; of its width or height, the samples themselves (leaving room for
// their spheres).
constexpr double framedFill = 0.92;
constexpr double framedSpan = 0.9;
// A cloud smaller than this (one patch, a wedge of equal patches) is shown
// at this size rather than blown up to fill the view.
constexpr double smallestFramedRadius = 0.1;

// Their bounding sphere, with the samples' size.
std::optional<BoundingSphere> framedSamples(const std::vector<QLLab>& labs)
{
    auto sphere = boundingSphere(labScatterFramedPositions(labs));
    if (sphere)
        sphere->radius = std::max(sphere->radius + sampleRadius, smallestFramedRadius);
    return sphere;
}

} // namespace

std::size_t labScatterStep(std::size_t sampleCount) { return sampleCount < 1500 ? 1 : sampleCount / 1500; }

Vector3 labScatterPosition(const QLLab& lab) { return { lab.a / 100, lab.L / 100 - 0.5, -lab.b / 100 }; }

std::vector<Vector3> labScatterFramedPositions(const std::vector<QLLab>& labs)
{
    std::vector<Vector3> points;
    const std::size_t step = labScatterStep(labs.size());
    for (std::size_t i = 0; i < labs.size(); i += step) {
        const QLLab& lab = labs[i];
        points.push_back(labScatterPosition(
            { std::clamp(lab.L, 0.0, 100.0), std::clamp(lab.a, -128.0, 128.0), std::clamp(lab.b, -128.0, 128.0) }));
    }
    return points;
}

QLLabScatterScene makeLabScatterScene(const std::vector<QLLab>& labs, ScatterFraming framing)
{
    QLLabScatterScene result;
    Scene& scene = result.scene;
    constexpr double halfPi = std::numbers::pi / 2;

    scene.add(shapeNode("", Cylinder { 0.0025, 1.0 }, platform::SemanticColor::systemGray));
    scene.add(shapeNode("", Sphere { 0.018 }, displayColor(100, 0, 0), { 0, 0.5, 0 }));
    scene.add(shapeNode("", Sphere { 0.018 }, displayColor(0, 0, 0), { 0, -0.5, 0 }));
    scene.add(axisNode("a", { 0, 0, halfPi }));
    scene.add(axisNode("b", { halfPi, 0, 0 }));

    const NodeId points = scene.add(SceneNode {});
    result.samples = points;
    const std::size_t step = labScatterStep(labs.size());
    for (std::size_t i = 0; i < labs.size(); i += step) {
        const QLLab& lab = labs[i];
        SceneNode sample;
        sample.position = labScatterPosition(lab);
        sample.geometry = Geometry { Sphere { sampleRadius },
            Material { .diffuse = displayColor(lab.L, lab.a, lab.b), .specular = platform::Color { 1, 1, 1, 0.6 } } };
        scene.add(std::move(sample), points);
    }

    SceneNode camera { .position = seedCameraPosition };
    camera.camera = Camera {};
    camera.lookAtTarget = points;
    if (framing == ScatterFraming::samples) {
        if (const auto sphere = framedSamples(labs)) {
            camera.camera->fieldOfViewAxis = FieldOfViewAxis::shorterSide;
            const double distance = framingDistance(sphere->radius, *camera.camera, framedFill);
            camera.position = sphere->centre + normalized(framedCameraDirection) * distance;
            camera.lookAtTarget = scene.add(SceneNode { .name = "focus", .position = sphere->centre });
            result.framedPoints = labScatterFramedPositions(labs);
        }
    }
    const NodeId cameraId = scene.add(std::move(camera));

    SceneNode ambient;
    ambient.light = Light { .type = LightType::ambient, .intensity = 500 };
    scene.add(std::move(ambient));

    SceneNode sun { .position = { 1, 1, 2 } };
    sun.light = Light { .type = LightType::directional, .intensity = 700 };
    sun.lookAtTarget = points;
    scene.add(std::move(sun));

    result.settings = SceneViewSettings {
        .allowsCameraControl = true,
        .antialiasingMode = AntialiasingMode::multisampling4X,
        .backgroundColor = platform::SemanticColor::clear,
        .autoenablesDefaultLighting = false,
        .pointOfView = cameraId,
    };
    return result;
}

std::vector<QLScatterSample> drawnScatterSamples(const std::vector<QLLab>& labs)
{
    std::vector<QLScatterSample> drawn;
    const std::size_t step = labScatterStep(labs.size());
    drawn.reserve(labs.size() / step + 1);
    for (std::size_t i = 0; i < labs.size(); i += step)
        drawn.push_back({ .index = i, .lab = labs[i] });
    return drawn;
}

QLLabScatterView::QLLabScatterView(QLLabScatterScene made, std::vector<QLScatterSample> samples)
    : SceneView(std::move(made.scene), made.settings)
    , m_samplesNode(made.samples)
    , m_samples(std::move(samples))
    , m_framedPoints(std::move(made.framedPoints))
{
}

void QLLabScatterView::frameToSamples()
{
    const platform::Size size = bounds().size;
    m_framedCamera = frameCamera(cameraStateFor(scene(), settings().pointOfView), m_framedPoints, size, framedSpan);
    m_framedSize = size;
    setCamera(*m_framedCamera);
}

void QLLabScatterView::layoutChildren()
{
    SceneView::layoutChildren();
    const bool untouched = !m_framedCamera || camera() == *m_framedCamera;
    if (!m_framedPoints.empty() && untouched && bounds().size != m_framedSize)
        frameToSamples();
}

void QLLabScatterView::resetCamera()
{
    SceneView::resetCamera();
    if (!m_framedPoints.empty())
        frameToSamples();
}

std::optional<QLScatterSample> QLLabScatterView::sampleAt(platform::Point point) const
{
    const auto id = sphereAt(point);
    if (!id || scene().node(*id).parent != m_samplesNode)
        return std::nullopt;
    const auto& siblings = scene().node(m_samplesNode).children;
    const auto position = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), *id) - siblings.begin());
    if (position >= m_samples.size())
        return std::nullopt;
    return m_samples[position];
}

std::unique_ptr<QLLabScatterView> makeLabScatterView(const std::vector<QLLab>& labs)
{
    return std::make_unique<QLLabScatterView>(makeLabScatterScene(labs), drawnScatterSamples(labs));
}
