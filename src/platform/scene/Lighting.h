#pragma once

#include "platform/graphics/Color.h"
#include "platform/scene/Vector3.h"

#include <vector>

namespace platform::scene {

// Light colours scaled by intensity / 1000, so that 1 is full strength.
struct DirectionalLight {
    Vector3 towardLight; // unit vector from the surface to the light
    Color strength;
};

struct Lighting {
    Color ambient { 0, 0, 0, 1 };
    std::vector<DirectionalLight> directional;
};

// The diffuse colour of a surface with unit normal `normal` (Lambert), alpha
// left as the material's.
Color diffuseAt(const Lighting& lighting, Color diffuse, Vector3 normal);

// The light that matters most for where a highlight sits; none: null.
const DirectionalLight* strongestLight(const Lighting& lighting);

} // namespace platform::scene
