#include "platform/scene/SceneRenderer.h"

#include "platform/scene/Lighting.h"
#include "platform/scene/Projection.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::scene {

namespace {

// Long rods are cut into pieces that are depth-sorted on their own, so that a
// sphere behind one half of an axis and in front of the other comes out right.
constexpr int rodPieces = 12;
// Thinner rods would vanish in antialiasing; this keeps them a hairline.
constexpr double minimumRodHalfWidth = 0.3;

struct RodPrimitive {
    std::array<Point, 4> corners;
    Color color;
};

struct DepthKey {
    double depth = 0;
    bool isSphere = true;
    std::size_t index = 0;
};

struct DrawList {
    std::vector<ShadedDisc> spheres;
    std::vector<RodPrimitive> rods;
    std::vector<DepthKey> keys;
};

Color resolve(const MaterialColor& color, const GraphicsContext& context)
{
    if (const auto* role = std::get_if<SemanticColor>(&color))
        return context.resolve(*role);
    return std::get<Color>(color);
}

Color scaled(Color color, double factor)
{
    return { color.red * factor, color.green * factor, color.blue * factor, color.alpha };
}

Color withAlpha(Color color, double alpha) { return { color.red, color.green, color.blue, alpha }; }

bool isUsable(Color c)
{
    return std::isfinite(c.red) && std::isfinite(c.green) && std::isfinite(c.blue) && std::isfinite(c.alpha);
}

Lighting collectLighting(const Scene& scene, const std::vector<Transform>& world, const SceneViewSettings& settings,
    const Projection& projection)
{
    Lighting lighting;
    bool any = false;
    for (NodeId id = 0; id < scene.size(); ++id) {
        const auto& light = scene.node(id).light;
        if (!light || !(light->intensity > 0))
            continue;
        any = true;
        const Color strength = scaled(light->color, light->intensity / 1000);
        if (light->type == LightType::ambient) {
            lighting.ambient.red += strength.red;
            lighting.ambient.green += strength.green;
            lighting.ambient.blue += strength.blue;
        } else {
            const Vector3 toward = world[id].rotation.zAxis; // shines along -z
            if (isFinite(toward) && length(toward) > 0)
                lighting.directional.push_back({ normalized(toward), strength });
        }
    }
    // The default light is a headlight: it shines from the camera.
    if (!any && settings.autoenablesDefaultLighting)
        lighting.directional.push_back({ projection.orientation.zAxis, { 1, 1, 1, 1 } });
    return lighting;
}

bool isOutside(Point centre, double radius, Size viewport)
{
    return centre.x + radius < 0 || centre.y + radius < 0 || centre.x - radius > viewport.width
        || centre.y - radius > viewport.height;
}

// Screen fractions along the ray from the highlight to the far rim where the
// shade is sampled; denser near the rim, where Lambert falls off fastest.
constexpr std::array<double, 7> shadeSamples { 0, 0.12, 0.3, 0.5, 0.7, 0.85, 1 };
// How tight the highlight is (Blinn exponent).
constexpr double shininess = 24;

double grey(Color c) { return (c.red + c.green + c.blue) / 3; }

void addSphere(DrawList& list, const Projection& projection, const Lighting& lighting, Vector3 centre,
    double radius, Color diffuse, Color specular, double opacity, Size viewport)
{
    const auto projected = project(projection, centre);
    if (!projected)
        return;
    const double r = radius * projection.focalLength / projected->depth;
    if (!std::isfinite(r) || !(r > 0) || isOutside(projected->point, r, viewport))
        return;

    // The highlight sits where the normal is halfway between the light and
    // the viewer (Blinn). The viewer is taken as far away, along the camera's
    // axis, as fixed-function lighting does by default: every sphere of one
    // material then gets the same shade, which raster contexts can reuse.
    const Rotation& cam = projection.orientation;
    const Vector3 toViewer = cam.zAxis;
    const DirectionalLight* key = strongestLight(lighting);
    const Vector3 half = key ? normalized(key->towardLight + toViewer) : toViewer;
    Point focus { dot(half, cam.xAxis), dot(half, cam.yAxis) };
    const double focusLength = std::hypot(focus.x, focus.y);
    if (focusLength > 0.85) {
        focus.x *= 0.85 / focusLength;
        focus.y *= 0.85 / focusLength;
    }
    const double toRim = std::hypot(focus.x, focus.y);
    const Point farRim = toRim > 1e-9 ? Point { -focus.x / toRim, -focus.y / toRim } : Point { 0, -1 };

    // Lambert and Blinn along the ray from the highlight to the far rim; the
    // disc takes the brightest diffuse colour and the shade darkens from it.
    std::array<double, shadeSamples.size()> lambert {};
    std::array<double, shadeSamples.size()> shine {};
    double brightest = 0;
    const double specularStrength = key ? specular.alpha * grey(specular) * grey(key->strength) : 0;
    for (std::size_t i = 0; i < shadeSamples.size(); ++i) {
        const double t = shadeSamples[i];
        const Point s { focus.x + (farRim.x - focus.x) * t, focus.y + (farRim.y - focus.y) * t };
        const double nz = std::sqrt(std::max(0.0, 1 - s.x * s.x - s.y * s.y));
        const Vector3 normal = cam.xAxis * s.x + cam.yAxis * s.y + cam.zAxis * nz;
        lambert[i] = std::min(1.0, grey(diffuseAt(lighting, { 1, 1, 1, 1 }, normal)));
        shine[i] = specularStrength * std::pow(std::max(0.0, dot(normal, half)), shininess);
        brightest = std::max(brightest, lambert[i]);
    }
    const double alpha = std::clamp(diffuse.alpha * opacity, 0.0, 1.0);
    ShadedDisc disc;
    disc.center = projected->point;
    disc.radius = r;
    disc.color = { std::min(1.0, diffuse.red * brightest), std::min(1.0, diffuse.green * brightest),
        std::min(1.0, diffuse.blue * brightest), alpha };
    disc.focus = { projected->point.x + focus.x * r, projected->point.y + focus.y * r };
    disc.shade.reserve(shadeSamples.size());
    for (std::size_t i = 0; i < shadeSamples.size(); ++i) {
        // One colour laid over the disc both darkens it by `darken` and adds
        // the highlight: base (1 - a) + grey · a with grey · a = shine.
        const double darken = brightest > 0 ? 1 - lambert[i] / brightest : 0;
        const double a = std::clamp(darken + shine[i], 0.0, 1.0);
        const double g = a > 0 ? std::min(1.0, shine[i] / a) : 0;
        disc.shade.push_back({ shadeSamples[i], { g, g, g, a * alpha } });
    }
    list.keys.push_back({ projected->depth, true, list.spheres.size() });
    list.spheres.push_back(std::move(disc));
}

// Cuts the segment between two camera points to the part within the near
// and far planes; false when nothing is left.
bool clipToDepthRange(CameraPoint& a, CameraPoint& b, double zNear, double zFar)
{
    const auto lerp = [](CameraPoint p, CameraPoint q, double t) {
        return CameraPoint { p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.depth + (q.depth - p.depth) * t };
    };
    for (const double plane : { zNear, zFar }) {
        const bool keepAbove = plane == zNear;
        const auto inside = [&](CameraPoint p) { return keepAbove ? p.depth >= plane : p.depth <= plane; };
        const bool aIn = inside(a), bIn = inside(b);
        if (!aIn && !bIn)
            return false;
        if (aIn != bIn) {
            const double t = (plane - a.depth) / (b.depth - a.depth);
            (aIn ? b : a) = lerp(a, b, t);
        }
    }
    return true;
}

void addRodPiece(DrawList& list, const Projection& projection, CameraPoint a, CameraPoint b, double radius,
    Color color, Size viewport)
{
    if (!clipToDepthRange(a, b, projection.zNear, projection.zFar))
        return;
    const auto pa = project(projection, a);
    const auto pb = project(projection, b);
    if (!pa || !pb)
        return;
    const double ra = std::max(minimumRodHalfWidth, radius * projection.focalLength / pa->depth);
    const double rb = std::max(minimumRodHalfWidth, radius * projection.focalLength / pb->depth);
    const double dx = pb->point.x - pa->point.x, dy = pb->point.y - pa->point.y;
    const double len = std::hypot(dx, dy);
    // Seen end-on a rod is a disc the size of its cross-section.
    const Point across = len > 1e-9 ? Point { -dy / len, dx / len } : Point { 1, 0 };
    const Point mid { (pa->point.x + pb->point.x) / 2, (pa->point.y + pb->point.y) / 2 };
    if (!std::isfinite(ra) || !std::isfinite(rb) || isOutside(mid, len / 2 + std::max(ra, rb), viewport))
        return;
    RodPrimitive rod;
    rod.corners = { Point { pa->point.x + across.x * ra, pa->point.y + across.y * ra },
        Point { pb->point.x + across.x * rb, pb->point.y + across.y * rb },
        Point { pb->point.x - across.x * rb, pb->point.y - across.y * rb },
        Point { pa->point.x - across.x * ra, pa->point.y - across.y * ra } };
    rod.color = color;
    list.keys.push_back({ (pa->depth + pb->depth) / 2, false, list.rods.size() });
    list.rods.push_back(rod);
}

void addRod(DrawList& list, const Projection& projection, const Lighting& lighting, const Transform& transform,
    const Cylinder& cylinder, Color diffuse, double opacity, Size viewport)
{
    const Vector3 top = transform.apply({ 0, cylinder.height / 2, 0 });
    const Vector3 bottom = transform.apply({ 0, -cylinder.height / 2, 0 });
    if (!isFinite(top) || !isFinite(bottom) || !(cylinder.radius > 0))
        return;
    // Flat shading with the normal that faces the viewer across the axis.
    const Vector3 axis = normalized(top - bottom);
    const Vector3 toViewer = projection.eye - (top + bottom) * 0.5;
    Vector3 normal = normalized(toViewer - axis * dot(toViewer, axis));
    if (length(normal) == 0)
        normal = normalized(toViewer);
    const double alpha = std::clamp(diffuse.alpha * opacity, 0.0, 1.0);
    const Color color = withAlpha(diffuseAt(lighting, diffuse, normal), alpha);
    const CameraPoint a = toCamera(projection, bottom);
    const CameraPoint b = toCamera(projection, top);
    for (int i = 0; i < rodPieces; ++i) {
        const double t0 = double(i) / rodPieces, t1 = double(i + 1) / rodPieces;
        const auto at = [&](double t) {
            return CameraPoint { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.depth + (b.depth - a.depth) * t };
        };
        addRodPiece(list, projection, at(t0), at(t1), cylinder.radius, color, viewport);
    }
}

DrawList buildDrawList(const Scene& scene, const SceneViewSettings& settings, const Projection& projection,
    Size viewport, const GraphicsContext& context)
{
    const std::vector<Transform> world = scene.worldTransforms();
    const std::vector<double> opacity = scene.worldOpacities();
    const Lighting lighting = collectLighting(scene, world, settings, projection);
    DrawList list;
    list.spheres.reserve(scene.size());
    for (NodeId id = 0; id < scene.size(); ++id) {
        const auto& geometry = scene.node(id).geometry;
        if (!geometry || !(opacity[id] > 0))
            continue;
        Color diffuse = resolve(geometry->material.diffuse, context);
        Color specular = resolve(geometry->material.specular, context);
        if (!isUsable(diffuse))
            diffuse = { 0, 0, 0, 1 };
        if (!isUsable(specular))
            specular = { 0, 0, 0, 0 };
        const double nodeOpacity = std::min(1.0, opacity[id]);
        if (const auto* sphere = std::get_if<Sphere>(&geometry->shape)) {
            addSphere(list, projection, lighting, world[id].translation, sphere->radius, diffuse, specular,
                nodeOpacity, viewport);
        } else if (const auto* cylinder = std::get_if<Cylinder>(&geometry->shape)) {
            addRod(list, projection, lighting, world[id], *cylinder, diffuse, nodeOpacity, viewport);
        }
    }
    return list;
}

} // namespace

void renderScene(const Scene& scene, const SceneViewSettings& settings, const CameraState& camera, Size viewport,
    GraphicsContext& context)
{
    if (!(viewport.width > 0) || !(viewport.height > 0))
        return;
    const Color background = resolve(settings.backgroundColor, context);
    if (isUsable(background) && background.alpha > 0)
        context.fillRect({ 0, 0, viewport.width, viewport.height }, background);

    const Projection projection = makeProjection(camera, viewport);
    DrawList list = buildDrawList(scene, settings, projection, viewport, context);
    // Farthest first; equal depths keep the order of the scene. Every depth
    // is finite here, which std::sort needs.
    std::sort(list.keys.begin(), list.keys.end(), [](const DepthKey& x, const DepthKey& y) {
        if (x.depth != y.depth)
            return x.depth > y.depth;
        if (x.isSphere != y.isSphere)
            return !x.isSphere;
        return x.index < y.index;
    });
    for (const DepthKey& key : list.keys) {
        if (key.isSphere) {
            context.fillShadedDisc(list.spheres[key.index]);
        } else {
            const RodPrimitive& r = list.rods[key.index];
            Path path;
            path.moveTo(r.corners[0]);
            for (std::size_t i = 1; i < r.corners.size(); ++i)
                path.lineTo(r.corners[i]);
            path.close();
            context.fill(path, r.color);
        }
    }
}

std::optional<NodeId> sphereAtPoint(const Scene& scene, const CameraState& camera, Size viewport, Point point)
{
    if (!(viewport.width > 0) || !(viewport.height > 0))
        return std::nullopt;
    const Projection projection = makeProjection(camera, viewport);
    const std::vector<Transform> world = scene.worldTransforms();
    const std::vector<double> opacity = scene.worldOpacities();
    std::optional<NodeId> nearest;
    double nearestDepth = 0;
    for (NodeId id = 0; id < scene.size(); ++id) {
        const auto& geometry = scene.node(id).geometry;
        const auto* sphere = geometry ? std::get_if<Sphere>(&geometry->shape) : nullptr;
        if (!sphere || !(opacity[id] > 0))
            continue;
        const auto projected = project(projection, world[id].translation);
        if (!projected)
            continue;
        // As addSphere sizes the disc it draws.
        const double r = sphere->radius * projection.focalLength / projected->depth;
        if (!std::isfinite(r) || !(r > 0) || isOutside(projected->point, r, viewport))
            continue;
        const double dx = point.x - projected->point.x, dy = point.y - projected->point.y;
        if (dx * dx + dy * dy > r * r)
            continue;
        // Ties go to the later node, which the renderer draws over the earlier.
        if (!nearest || projected->depth <= nearestDepth) {
            nearest = id;
            nearestDepth = projected->depth;
        }
    }
    return nearest;
}

} // namespace platform::scene
