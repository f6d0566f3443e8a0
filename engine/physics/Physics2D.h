// Game-facing physics settings and queries of the current world: the layer collision matrix and overlap tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class PhysicsWorld;
struct PhysicsSettings;

class Physics2D {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    // The matrix is symmetric: ignoring (a, b) also ignores (b, a). Contacts already made between
    // the layers end with exit at the next step.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Bit n set: colliders on `layer` touch colliders on layer n.
    static std::uint32_t GetLayerCollisionMask(int layer);

    // Every pair of layers touches except those the settings list.
    static void ApplySettings(const PhysicsSettings& settings);
    // Reads and applies a settings file; a bad file is reported in the log and changes nothing.
    static bool LoadSettings(const std::string& path);

    // Enabled colliders of active objects on the mask's layers, where their objects are now.
    static Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask = kAllLayers);
    // Replaces the contents of `results`; returns how many were found.
    static std::size_t OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results,
                                        std::uint32_t layerMask = kAllLayers);

private:
    static PhysicsWorld& Physics();
};

}  // namespace engine
