/*
 * Builds rotations as three axis columns, from Euler angles or from a viewing direction.
 */
#include "platform/scene/Vector3.h"

namespace platform::scene {

Rotation rotationFromEuler(Vector3 angles)
{
    const double cx = std::cos(angles.x), sx = std::sin(angles.x);
    const double cy = std::cos(angles.y), sy = std::sin(angles.y);
    const double cz = std::cos(angles.z), sz = std::sin(angles.z);
    const Rotation rx { { 1, 0, 0 }, { 0, cx, sx }, { 0, -sx, cx } };
    const Rotation ry { { cy, 0, -sy }, { 0, 1, 0 }, { sy, 0, cy } };
    const Rotation rz { { cz, sz, 0 }, { -sz, cz, 0 }, { 0, 0, 1 } };
    // The rightmost factor acts first: for (π/2, 0, π/2), rz takes local x to y, then rx takes
    // that to z.
    return rx * (ry * rz);
}

Rotation lookAtRotation(Vector3 eye, Vector3 target, Vector3 up)
{
    const Vector3 back = normalized(eye - target);
    if (!isFinite(back) || length(back) == 0)
        return {};
    Vector3 right = normalized(cross(up, back));
    // Looking straight up or down: any right-hand axis across the view will do.
    if (length(right) == 0)
        right = normalized(cross(Vector3 { 0, 0, -1 }, back));
    // Still zero when back lies along z, as with up = (0, 0, 1); x is then perpendicular to it.
    if (length(right) == 0)
        right = { 1, 0, 0 };
    return { right, cross(back, right), back };
}

} // namespace platform::scene
