#pragma once
// Vectors, rotations and colours, with the conventions the game is written in:
// y is up, z is forward, x is right; angles in degrees; Euler order z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace strata {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline constexpr float Deg2Rad = 3.14159265358979323846f / 180.0f;
inline constexpr float Rad2Deg = 180.0f / 3.14159265358979323846f;

inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Up() { return {0, 1, 0}; }
inline Vector3 Right() { return {1, 0, 0}; }

inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

// glm::angleAxis with the half angle's sine and cosine taken in double precision and rounded:
// the desktop's and the browser's C libraries disagree in the last bit of sinf and cosf, and the
// two builds must turn things by exactly the same amount to play the same game.
inline Quaternion AngleAxis(float radians, const Vector3& axis) {
    const double half = static_cast<double>(radians * 0.5f);
    const float s = static_cast<float>(std::sin(half));
    return Quaternion(static_cast<float>(std::cos(half)), axis.x * s, axis.y * s, axis.z * s);
}

// Degrees in, applied z first, then x, then y.
inline Quaternion Euler(float x, float y, float z) {
    Quaternion qx = AngleAxis(x * Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = AngleAxis(y * Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = AngleAxis(z * Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }

inline float Repeat360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// The inverse of Euler(), each angle in [0, 360).
inline Vector3 EulerAngles(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; with R = Ry * Rx * Rz, row 1 of column 2 is -sin(x).
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Repeat360(x * Rad2Deg), Repeat360(y * Rad2Deg), Repeat360(z * Rad2Deg)};
}

inline Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0, 1, 0)) {
    if (glm::dot(forward, forward) < 1e-12f) return Identity();
    Vector3 z = glm::normalize(forward);
    Vector3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) x = glm::cross(Vector3(0, 0, 1) == z ? Vector3(0, 1, 0) : Vector3(0, 0, 1), z);
    x = glm::normalize(x);
    Vector3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

inline float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Signed angle in degrees between two directions around an axis.
inline float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    Vector3 a = glm::normalize(from), b = glm::normalize(to);
    float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)) * Rad2Deg;
    return glm::dot(axis, glm::cross(a, b)) < 0 ? -angle : angle;
}

inline float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

inline Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace math
}  // namespace strata
