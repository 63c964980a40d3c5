#pragma once

#include <cmath>

namespace platform::scene {

// A point or direction in scene units; right-handed, y up.
struct Vector3 {
    double x = 0;
    double y = 0;
    double z = 0;

    bool operator==(const Vector3&) const = default;
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return { a.x + b.x, a.y + b.y, a.z + b.z }; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
constexpr Vector3 operator-(Vector3 a) { return { -a.x, -a.y, -a.z }; }
constexpr Vector3 operator*(Vector3 a, double s) { return { a.x * s, a.y * s, a.z * s }; }
constexpr Vector3 operator*(double s, Vector3 a) { return a * s; }
constexpr double dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vector3 cross(Vector3 a, Vector3 b)
{
    return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
}
inline double length(Vector3 a) { return std::sqrt(dot(a, a)); }
// The zero vector stays zero rather than turning into NaN.
inline Vector3 normalized(Vector3 a)
{
    const double l = length(a);
    return l > 0 ? a * (1 / l) : Vector3 {};
}
inline bool isFinite(Vector3 a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); }

// A rotation as three orthonormal columns: where the local x, y and z axes go.
struct Rotation {
    Vector3 xAxis { 1, 0, 0 };
    Vector3 yAxis { 0, 1, 0 };
    Vector3 zAxis { 0, 0, 1 };

    bool operator==(const Rotation&) const = default;
};

constexpr Vector3 operator*(const Rotation& r, Vector3 v) { return r.xAxis * v.x + r.yAxis * v.y + r.zAxis * v.z; }
constexpr Rotation operator*(const Rotation& a, const Rotation& b)
{
    return { a * b.xAxis, a * b.yAxis, a * b.zAxis };
}

// Euler angles in radians (pitch x, yaw y, roll z), applied to a local vector
// roll first, then yaw, then pitch: R = Rx(x) · Ry(y) · Rz(z). So a rod along
// local y turned by (0, 0, π/2) lies along x, and by (π/2, 0, 0) along z.
Rotation rotationFromEuler(Vector3 angles);

// A position and an orientation; applied to a local point as
// rotation · point + translation.
struct Transform {
    Rotation rotation;
    Vector3 translation;

    Vector3 apply(Vector3 point) const { return rotation * point + translation; }
    bool operator==(const Transform&) const = default;
};

inline Transform operator*(const Transform& parent, const Transform& child)
{
    return { parent.rotation * child.rotation, parent.apply(child.translation) };
}

// The orientation whose -z axis points from `eye` to `target`, with its y axis
// as close to `up` as possible. When the direction is undefined or parallel
// to `up`, the result still is a rotation (never NaN).
Rotation lookAtRotation(Vector3 eye, Vector3 target, Vector3 up = { 0, 1, 0 });

} // namespace platform::scene
