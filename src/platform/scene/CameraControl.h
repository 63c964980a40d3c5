#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/scene/CameraState.h"

namespace platform::scene {

// Pure steps that a host applies to its camera state on pointer input.
// Deltas are in view points, x to the right and y upward.

// Turns the camera around its target: a drag to the right turns the scene
// to the right, a drag upward tilts it towards the viewer. The distance to
// the target is kept, and the camera stops short of the poles so that up
// stays up.
CameraState orbitCamera(const CameraState& state, Point dragDelta);

// Moves the camera along the view direction: a factor above 1 brings it
// closer (distance divided by the factor). The distance stays between
// minimumCameraDistance and maximumCameraDistance, so that the camera never
// reaches or passes its target.
CameraState zoomCamera(const CameraState& state, double factor);

// Moves camera and target together in the view plane, so that the point
// under the pointer follows it across a viewport whose field of view spans
// `viewportHeight` points (fieldOfViewSpan).
CameraState panCamera(const CameraState& state, Point dragDelta, double viewportHeight);

inline constexpr double minimumCameraDistance = 0.05;
inline constexpr double maximumCameraDistance = 50;
// Radians of turn per point of drag.
inline constexpr double orbitRadiansPerPoint = 0.01;

// Reset is cameraStateFor(scene, pointOfView): the camera as the scene placed it.

} // namespace platform::scene
