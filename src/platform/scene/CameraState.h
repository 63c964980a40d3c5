#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/Vector3.h"

#include <optional>

namespace platform::scene {

// Where the camera stands and what it looks at: the state that the user's
// camera control changes. The scene itself is never changed.
struct CameraState {
    Vector3 position { 0, 0, 3 };
    Vector3 target {};
    Camera camera {};

    bool operator==(const CameraState&) const = default;
};

// The state of the point-of-view camera as the scene places it: the node's
// world position, looking at its look-at target's world position, or one unit
// ahead along its -z axis when it has no target. Without a camera node (none
// given and none in the scene) the camera stands at (0, 0, 3) looking at the
// origin.
CameraState cameraStateFor(const Scene& scene, std::optional<NodeId> pointOfView);

} // namespace platform::scene
