/*
 * Maps world points to view points in two stages: toCamera expresses a point along the camera's
 * axes, and project checks its depth and then divides by it. Both read the values that
 * makeProjection derives from one camera and viewport, so a changed camera or viewport needs a new
 * projection.
 */
#include "platform/scene/Projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::scene {

Projection makeProjection(const CameraState& camera, Size viewport)
{
    Projection p;
    p.eye = camera.position;
    p.orientation = lookAtRotation(camera.position, camera.target);
    const double halfAngle = camera.camera.fieldOfView * std::numbers::pi / 360;
    // A 90 degree field across 400 points gives 200 / tan(45°) = 200.
    p.focalLength = fieldOfViewSpan(camera.camera, viewport) / 2 / std::tan(halfAngle);
    p.centre = { viewport.width / 2, viewport.height / 2 };
    p.zNear = camera.camera.zNear;
    p.zFar = camera.camera.zFar;
    return p;
}

double fieldOfViewSpan(const Camera& camera, Size viewport)
{
    if (camera.fieldOfViewAxis == FieldOfViewAxis::shorterSide)
        return std::min(viewport.width, viewport.height);
    return viewport.height;
}

CameraPoint toCamera(const Projection& projection, Vector3 world)
{
    const Vector3 d = world - projection.eye;
    const Rotation& r = projection.orientation;
    // The z axis points backward, so the sign is flipped to make depth positive ahead of the
    // camera.
    return { dot(d, r.xAxis), dot(d, r.yAxis), -dot(d, r.zAxis) };
}

std::optional<ProjectedPoint> project(const Projection& projection, CameraPoint c)
{
    // Comparisons with NaN are false, so a NaN depth is refused here too.
    if (!(c.depth >= projection.zNear && c.depth <= projection.zFar))
        return std::nullopt;
    const double scale = projection.focalLength / c.depth;
    const Point point { projection.centre.x + c.x * scale, projection.centre.y + c.y * scale };
    // The depth test does not cover x and y, which may be infinite or NaN, or overflow when
    // scaled.
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return std::nullopt;
    return ProjectedPoint { point, c.depth };
}

std::optional<ProjectedPoint> project(const Projection& projection, Vector3 world)
{
    return project(projection, toCamera(projection, world));
}

} // namespace platform::scene
