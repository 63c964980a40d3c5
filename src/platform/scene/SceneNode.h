#pragma once

#include "platform/graphics/Appearance.h"
#include "platform/graphics/Color.h"
#include "platform/scene/Vector3.h"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::scene {

// Nodes are addressed by their index in the scene; the root is 0.
using NodeId = std::size_t;

// A sphere centred on the node.
struct Sphere {
    double radius = 1;
    bool operator==(const Sphere&) const = default;
};

// A cylinder centred on the node with its axis along the node's local y.
struct Cylinder {
    double radius = 1;
    double height = 1;
    bool operator==(const Cylinder&) const = default;
};

using Shape = std::variant<Sphere, Cylinder>;

// A fixed colour, or a semantic one resolved in the appearance being drawn.
using MaterialColor = std::variant<Color, SemanticColor>;

struct Material {
    MaterialColor diffuse = Color { 1, 1, 1, 1 };
    // Black: no highlight.
    MaterialColor specular = Color { 0, 0, 0, 1 };
    bool operator==(const Material&) const = default;
};

struct Geometry {
    Shape shape;
    Material material;
    bool operator==(const Geometry&) const = default;
};

enum class LightType { ambient, directional };

// Intensity in lumen-like units: 1000 is full strength. A directional light
// shines along its node's -z axis.
struct Light {
    LightType type = LightType::directional;
    double intensity = 1000;
    Color color { 1, 1, 1, 1 };
    bool operator==(const Light&) const = default;
};

// Which side of the viewport a camera's field of view spans.
enum class FieldOfViewAxis { vertical, shorterSide };

// A perspective camera looking along its node's -z axis. The field of view
// is in degrees, across the viewport's height, or across its shorter side so
// that what fills the view in a wide viewport still does in a tall one.
struct Camera {
    double fieldOfView = 60;
    FieldOfViewAxis fieldOfViewAxis = FieldOfViewAxis::vertical;
    double zNear = 0.01;
    double zFar = 100;
    bool operator==(const Camera&) const = default;
};

struct SceneNode {
    std::string name {};
    Vector3 position {};
    Vector3 eulerAngles {}; // radians; see rotationFromEuler
    double opacity = 1; // multiplies down the tree
    std::optional<Geometry> geometry {};
    std::optional<Light> light {};
    std::optional<Camera> camera {};
    // A look-at constraint: the node turns its -z axis towards this node's
    // world position, with +y as up, instead of using its Euler angles.
    std::optional<NodeId> lookAtTarget {};

    std::optional<NodeId> parent {}; // set by Scene
    std::vector<NodeId> children {}; // set by Scene, in the order added

    bool operator==(const SceneNode&) const = default;
};

} // namespace platform::scene
