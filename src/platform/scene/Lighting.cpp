/*
 * Sums the light reaching a surface and picks the light that governs a highlight.
 */
#include "platform/scene/Lighting.h"

#include <algorithm>

namespace platform::scene {

Color diffuseAt(const Lighting& lighting, Color diffuse, Vector3 normal)
{
    double r = lighting.ambient.red, g = lighting.ambient.green, b = lighting.ambient.blue;
    for (const DirectionalLight& light : lighting.directional) {
        // A light behind the surface has a negative dot product, which would subtract from the
        // others.
        const double lambert = std::max(0.0, dot(normal, light.towardLight));
        r += light.strength.red * lambert;
        g += light.strength.green * lambert;
        b += light.strength.blue * lambert;
    }
    // Clamped only after summing: light 1.5 on diffuse 0.5 gives 0.75.
    return { std::min(1.0, diffuse.red * r), std::min(1.0, diffuse.green * g), std::min(1.0, diffuse.blue * b),
        diffuse.alpha };
}

const DirectionalLight* strongestLight(const Lighting& lighting)
{
    const DirectionalLight* best = nullptr;
    double bestSum = 0;
    for (const DirectionalLight& light : lighting.directional) {
        const double sum = light.strength.red + light.strength.green + light.strength.blue;
        // Strict, so the first of equals wins and zero-strength lights leave null. The pointer
        // refers into the caller's lighting.
        if (sum > bestSum) {
            best = &light;
            bestSum = sum;
        }
    }
    return best;
}

} // namespace platform::scene
