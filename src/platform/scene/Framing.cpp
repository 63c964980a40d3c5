#include "platform/scene/Framing.h"

#include "platform/scene/CameraControl.h"
#include "platform/scene/Projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::scene {

std::optional<BoundingSphere> boundingSphere(std::span<const Vector3> points)
{
    Vector3 low { INFINITY, INFINITY, INFINITY };
    Vector3 high { -INFINITY, -INFINITY, -INFINITY };
    for (const Vector3& p : points) {
        if (!isFinite(p))
            continue;
        low = { std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z) };
        high = { std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z) };
    }
    if (!(low.x <= high.x))
        return std::nullopt;
    const Vector3 centre = (low + high) * 0.5;
    double radius = 0;
    for (const Vector3& p : points) {
        if (isFinite(p))
            radius = std::max(radius, length(p - centre));
    }
    return BoundingSphere { centre, radius };
}

// The outline of a sphere of radius r seen from distance d is the cone of
// half-angle asin(r / d); on the image plane its radius is tan of that. It
// spans `fill` of a field of view of half-angle h when
// tan(asin(r / d)) = fill · tan h, that is d = r / sin(atan(fill · tan h)).
double framingDistance(double radius, const Camera& camera, double fill)
{
    const double halfAngle = camera.fieldOfView * std::numbers::pi / 360;
    return radius / std::sin(std::atan(fill * std::tan(halfAngle)));
}

std::optional<ProjectedExtent> projectedExtent(const Projection& projection, std::span<const Vector3> points)
{
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const Vector3& point : points) {
        const auto projected = project(projection, point);
        if (!projected)
            continue;
        minX = std::min(minX, projected->point.x);
        maxX = std::max(maxX, projected->point.x);
        minY = std::min(minY, projected->point.y);
        maxY = std::max(maxY, projected->point.y);
    }
    if (!(maxX >= minX && maxY >= minY))
        return std::nullopt;
    return ProjectedExtent { minX, maxX, minY, maxY };
}

CameraState frameCamera(CameraState camera, std::span<const Vector3> points, Size viewport, double fill)
{
    if (!(viewport.width > 0 && viewport.height > 0))
        return camera;
    // Perspective makes the extent depend a little on the distance; a few
    // steps settle it.
    for (int step = 0; step < 16; ++step) {
        const std::optional<ProjectedExtent> extent = projectedExtent(makeProjection(camera, viewport), points);
        if (!extent)
            break;
        const auto [minX, maxX, minY, maxY] = *extent;
        // A drag moves the scene with the pointer: drag the points' centre
        // onto the view's.
        camera = panCamera(camera, { viewport.width / 2 - (minX + maxX) / 2, viewport.height / 2 - (minY + maxY) / 2 },
            fieldOfViewSpan(camera.camera, viewport));
        // Points on one vertical line have no width: only their height
        // counts then, and the other way round.
        const double widthScale = maxX - minX > 1e-6 ? viewport.width / (maxX - minX) : INFINITY;
        const double heightScale = maxY - minY > 1e-6 ? viewport.height / (maxY - minY) : INFINITY;
        const double scale = std::min(widthScale, heightScale);
        // Damped: perspective makes the near points grow faster than the far
        // ones, and a full step overshoots back and forth. Never nearer than
        // 1.1 times the points' reach from the target, where perspective
        // would distort them.
        double reach = 0;
        for (const Vector3& point : points) {
            if (isFinite(point))
                reach = std::max(reach, length(point - camera.target));
        }
        const double distance = length(camera.position - camera.target);
        const double nearest = reach > 0 ? distance / (1.1 * reach) : INFINITY;
        if (std::isfinite(scale))
            camera = zoomCamera(camera, std::min(std::sqrt(fill * scale), std::max(nearest, 1.0)));
    }
    return camera;
}

} // namespace platform::scene
