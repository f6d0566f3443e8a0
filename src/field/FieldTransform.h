// Where field objects are, read the short way under the pool's root: the hierarchy every shot and enemy moves in.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/core/Transform.h"

namespace FieldTransform {

inline std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// A parent at the top of its hierarchy that leaves its children where their local values put them:
// at +0 on every axis (bit for bit: a -0 would keep a child's -0), unturned and unscaled. The pool's
// root, under which every shot and enemy moves, is one.
inline bool IsNeutralRoot(const engine::Transform& parent) {
    constexpr std::uint32_t kOneBits = 0x3f800000u;  // 1.0f
    if (parent.Parent()) return false;
    const engine::Vector3 p = parent.LocalPosition();
    const engine::Vector3 s = parent.LocalScale();
    return (Bits(p.x) | Bits(p.y) | Bits(p.z)) == 0 && parent.LocalRotation().IsPlainIdentity() &&
           ((Bits(s.x) ^ kOneBits) | (Bits(s.y) ^ kOneBits) | (Bits(s.z) ^ kOneBits)) == 0;
}

// No axis endless or NaN, by integer tests of the exponents.
inline bool IsFinite(engine::Vector3 p) {
    constexpr std::uint32_t kExponent = 0x7f800000u;  // all set: endless or NaN
    return (Bits(p.x) & kExponent) != kExponent && (Bits(p.y) & kExponent) != kExponent &&
           (Bits(p.z) & kExponent) != kExponent;
}

// t.Position(), out of line, so that the short way below keeps to integer tests.
[[gnu::noinline]] inline engine::Vector3 WorldPosition(const engine::Transform& t) { return t.Position(); }

// The same as t.Position(), to the bit. Under a neutral root the world position is the local one
// with +0 for a -0 (the root's +0 is added to it): turning a finite point by the root's identity
// moves it nowhere, and only the signs of its zeros may change on the way, which the +0 settles.
// An endless or NaN point, which that turn makes NaN, and every other hierarchy go through the world.
inline engine::Vector3 Position(const engine::Transform& t) {
    const engine::Transform* parent = t.Parent();
    if (parent && IsNeutralRoot(*parent)) {
        const engine::Vector3 p = t.LocalPosition();
        if (IsFinite(p)) return {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
    }
    return WorldPosition(t);
}

}  // namespace FieldTransform
