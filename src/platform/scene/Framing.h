#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/scene/CameraState.h"
#include "platform/scene/Projection.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Vector3.h"

#include <optional>
#include <span>

namespace platform::scene {

struct BoundingSphere {
    Vector3 centre;
    double radius = 0;

    bool operator==(const BoundingSphere&) const = default;
};

// A sphere around every finite point: centred in their bounding box, out to
// the farthest of them; not the smallest such sphere, but close to it for
// clouds that fill their box. None without a finite point.
std::optional<BoundingSphere> boundingSphere(std::span<const Vector3> points);

// How far from a sphere's centre a camera stands to see the whole sphere,
// its outline spanning `fill` (0 to 1) of the field of view.
double framingDistance(double radius, const Camera& camera, double fill);

// The extent in view points of what `projection` shows of the points.
struct ProjectedExtent {
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
};

// None when the projection shows none of the points.
std::optional<ProjectedExtent> projectedExtent(const Projection& projection, std::span<const Vector3> points);

// The camera moved in its view plane and along its line of sight, looking
// the same way, until the points seen in a viewport of `viewport` points
// span `fill` (0 to 1) of its width or of its height, whichever they reach
// first, centred. Unchanged when no point can be seen.
CameraState frameCamera(CameraState camera, std::span<const Vector3> points, Size viewport, double fill);

} // namespace platform::scene
