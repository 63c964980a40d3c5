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

struct SpherePrimitive {
    Point centre;
    double radius = 0;
    Point focus;
    std::array<GradientStop, 3> stops;
};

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
    std::vector<SpherePrimitive> spheres;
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

void addSphere(DrawList& list, const Projection& projection, const Lighting& lighting, Vector3 centre,
    double radius, Color diffuse, Color specular, double opacity, Size viewport)
{
    const auto projected = project(projection, centre);
    if (!projected)
        return;
    const double r = radius * projection.focalLength / projected->depth;
    if (!std::isfinite(r) || !(r > 0) || isOutside(projected->point, r, viewport))
        return;

    // Where the highlight sits: the normal halfway between the light and the
    // viewer (Blinn), seen from the camera.
    const Rotation& cam = projection.orientation;
    const Vector3 toViewer = normalized(projection.eye - centre);
    const DirectionalLight* key = strongestLight(lighting);
    const Vector3 half = key ? normalized(key->towardLight + toViewer) : toViewer;
    Point offset { dot(half, cam.xAxis), dot(half, cam.yAxis) };
    const double offsetLength = std::hypot(offset.x, offset.y);
    if (offsetLength > 0.85) {
        offset.x *= 0.85 / offsetLength;
        offset.y *= 0.85 / offsetLength;
    }
    // The rim opposite the highlight is lit by what reaches it sideways.
    Vector3 rimNormal = normalized(cam.xAxis * -offset.x + cam.yAxis * -offset.y);
    if (length(rimNormal) == 0)
        rimNormal = cam.yAxis * -1.0;

    const double alpha = std::clamp(diffuse.alpha * opacity, 0.0, 1.0);
    const Color lit = withAlpha(diffuseAt(lighting, diffuse, half), alpha);
    const Color rim = withAlpha(diffuseAt(lighting, diffuse, rimNormal), alpha);
    const double shine = key ? specular.alpha * (key->strength.red + key->strength.green + key->strength.blue) / 3 : 0;
    const Color highlight { std::min(1.0, lit.red + specular.red * shine), std::min(1.0, lit.green + specular.green * shine),
        std::min(1.0, lit.blue + specular.blue * shine), alpha };

    SpherePrimitive sphere;
    sphere.centre = projected->point;
    sphere.radius = r;
    sphere.focus = { projected->point.x + offset.x * r, projected->point.y + offset.y * r };
    sphere.stops = { GradientStop { 0, highlight }, GradientStop { 0.25, lit }, GradientStop { 1, rim } };
    list.keys.push_back({ projected->depth, true, list.spheres.size() });
    list.spheres.push_back(sphere);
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
    std::vector<GradientStop> stops(3);
    for (const DepthKey& key : list.keys) {
        if (key.isSphere) {
            const SpherePrimitive& s = list.spheres[key.index];
            std::copy(s.stops.begin(), s.stops.end(), stops.begin());
            const Rect box { s.centre.x - s.radius, s.centre.y - s.radius, 2 * s.radius, 2 * s.radius };
            context.fillRadialGradient(Path::ellipse(box), stops, s.focus, s.centre, s.radius);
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

} // namespace platform::scene
