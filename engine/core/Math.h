// Small vector, quaternion and colour types for transforms, physics and UI.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

// The two factors below derive from this: 180 * kDeg2Rad gives kPi, and kRad2Deg converts back.
// Trigonometric calls take radians, while the angles in this interface are degrees.
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // A zero divisor is not caught: the components become infinite or NaN.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares components exactly, with no tolerance, so results that differ only by rounding are
    // unequal. +0 equals -0, and a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed wherever a Vector3 is taken, landing on the z = 0
    // plane. The way back drops z and has to be asked for with XY().
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the arguments negates the result: (1,0,0) with (0,1,0) gives
    // (0,0,1). Parallel vectors give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    // t is not clamped: from 0 to 10, t = 0.5 gives 5 and t = 1.5 gives 15.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

// Unit quaternion; angles are in degrees, applied z, then x, then y as in most editors.
struct Quaternion {
    // w = 1 makes a default-constructed value the identity, not an all-zero quaternion.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {}; }
    // The identity exactly as it is made, with +0 axes, compared as bits (one with -0 axes turns
    // nothing either, but is not this). Turning a finite point by it, or by a product of such (which
    // is one again), changes nothing but the signs of the point's zeros.
    constexpr bool IsPlainIdentity() const {
        // The OR is zero only if all three patterns are; -0 sets the sign bit and fails here,
        // though == would accept it.
        return (std::bit_cast<std::uint32_t>(x) | std::bit_cast<std::uint32_t>(y) | std::bit_cast<std::uint32_t>(z)) == 0 &&
               std::bit_cast<std::uint32_t>(w) == std::bit_cast<std::uint32_t>(1.0f);
    }
    // Dividing the sine by the axis length lets the axis have any non-zero length; a zero axis
    // gives the identity instead of dividing by zero. For 90 degrees about (0,0,2), s is 0.7071 /
    // 2, so z = 0.7071 and w = 0.7071.
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        float len = axis.Length();
        if (len == 0) return {};
        float half = degrees * kDeg2Rad * 0.5f, s = std::sin(half) / len;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts first on a point, so this product turns by z, then x, then y.
        // Reordering the factors changes the result.
        return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // Composes rotations so that (a * b) * v equals a * (b * v), up to rounding. The product is
    // not renormalised, so length error can build up over long chains.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates using two cross products instead of building a matrix; needs unit length. For 90
    // degrees about z and v = (1,0,0), t is (0,1.414,0), t * w adds (0,1,0) and the last term
    // (-1,0,0), giving (0,1,0).
    constexpr Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Negating the axis part inverts the rotation only at unit length, as there is no division by
    // the squared length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Rotation about the z axis in degrees, the one angle that matters on a 2D field.
    float EulerZ() const { return std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z)) * kRad2Deg; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Alpha is blended like the other channels, and neither t nor the result is clamped.
    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
};

}  // namespace engine
