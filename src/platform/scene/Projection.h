#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/scene/CameraState.h"

#include <optional>

namespace platform::scene {

// A perspective projection into a viewport whose origin is its bottom-left
// corner, x to the right and y upward (unflipped view coordinates). The
// camera looks from its position at its target with +y as world up.
struct Projection {
    Vector3 eye;
    Rotation orientation; // camera x (right), y (up), z (backward) in world
    double focalLength = 1; // points per scene unit at depth 1
    Point centre;
    double zNear = 0.01;
    double zFar = 100;
};

Projection makeProjection(const CameraState& camera, Size viewport);

// The viewport's length, in points, that the camera's field of view spans.
double fieldOfViewSpan(const Camera& camera, Size viewport);

// Camera coordinates: x right, y up, depth = distance ahead along the view.
struct CameraPoint {
    double x = 0;
    double y = 0;
    double depth = 0;
};

CameraPoint toCamera(const Projection& projection, Vector3 world);

struct ProjectedPoint {
    Point point;
    double depth = 0;
    bool operator==(const ProjectedPoint&) const = default;
};

// None when the point is not finite or lies outside the near and far planes.
std::optional<ProjectedPoint> project(const Projection& projection, Vector3 world);
std::optional<ProjectedPoint> project(const Projection& projection, CameraPoint point);

} // namespace platform::scene
