#pragma once

#include "platform/scene/SceneNode.h"

#include <optional>

namespace platform::scene {

enum class AntialiasingMode { none = 0, multisampling2X = 1, multisampling4X = 2 };

// What a scene view carries besides its scene.
struct SceneViewSettings {
    // The host turns pointer drags and scrolls into orbit, zoom and pan.
    bool allowsCameraControl = false;
    AntialiasingMode antialiasingMode = AntialiasingMode::none;
    MaterialColor backgroundColor = SemanticColor::windowBackground;
    // Adds a light at the camera when the scene has no lights of its own.
    bool autoenablesDefaultLighting = false;
    // The camera node to look through; none: the first node with a camera.
    std::optional<NodeId> pointOfView {};

    bool operator==(const SceneViewSettings&) const = default;
};

} // namespace platform::scene
