/*
 * Computes new camera states from drags and zoom factors. Each function measures the offset
 * between position and target, returns the state unchanged when that distance or the input is
 * unusable, and otherwise edits a copy. Orbit and zoom move only the position, while pan shifts
 * position and target by the same vector.
 */
#include "platform/scene/CameraControl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::scene {

namespace {

// Elevation stays this far from straight up or down, where "up" is undefined.
constexpr double poleMargin = 0.01;

bool isFinite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

CameraState orbitCamera(const CameraState& state, Point dragDelta)
{
    const Vector3 offset = state.position - state.target;
    const double distance = length(offset);
    // Written as a negated comparison so that a NaN distance is refused along with zero, which
    // would be divided by below.
    if (!isFinite(dragDelta) || !(distance > 0))
        return state;
    // Spherical coordinates around the target, y up.
    double azimuth = std::atan2(offset.x, offset.z);
    // Rounding can push the quotient slightly past 1, where asin returns NaN.
    double elevation = std::asin(std::clamp(offset.y / distance, -1.0, 1.0));
    azimuth -= dragDelta.x * orbitRadiansPerPoint;
    const double limit = std::numbers::pi / 2 - poleMargin;
    // An upward drag of 100 points lowers the elevation by 1 radian, for example from 0.5 to -0.5.
    elevation = std::clamp(elevation - dragDelta.y * orbitRadiansPerPoint, -limit, limit);
    CameraState result = state;
    result.position = state.target
        + Vector3 { std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
              std::cos(elevation) * std::cos(azimuth) }
            * distance;
    return result;
}

CameraState zoomCamera(const CameraState& state, double factor)
{
    const Vector3 offset = state.position - state.target;
    const double distance = length(offset);
    if (!std::isfinite(factor) || !(factor > 0) || !(distance > 0))
        return state;
    // From distance 3, factor 2 gives 1.5; factor 100 would give 0.03 and is held at 0.05.
    const double newDistance = std::clamp(distance / factor, minimumCameraDistance, maximumCameraDistance);
    CameraState result = state;
    result.position = state.target + offset * (newDistance / distance);
    return result;
}

CameraState panCamera(const CameraState& state, Point dragDelta, double viewportHeight)
{
    const double distance = length(state.position - state.target);
    if (!isFinite(dragDelta) || !(viewportHeight > 0) || !(distance > 0))
        return state;
    const double halfAngle = state.camera.fieldOfView * std::numbers::pi / 360;
    // Size of one view point in the plane through the target: at distance 3 with 60 degrees over
    // 346 points, about 0.01 units. Nearer points therefore outrun the pointer and farther ones
    // lag.
    const double unitsPerPoint = 2 * distance * std::tan(halfAngle) / viewportHeight;
    const Rotation r = lookAtRotation(state.position, state.target);
    // The scene follows the pointer, so the camera moves the other way.
    const Vector3 move = (r.xAxis * -dragDelta.x + r.yAxis * -dragDelta.y) * unitsPerPoint;
    CameraState result = state;
    result.position = state.position + move;
    result.target = state.target + move;
    return result;
}

} // namespace platform::scene
