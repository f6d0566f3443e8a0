/*
 * Forwards static calls to the PhysicsWorld service of the current world, keeping no state of its
 * own. Settings from a file pass through LoadSettings to ApplySettings, which rewrites the layer
 * matrix.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Looked up on each call, so calls follow a change of the current world.
PhysicsWorld& Physics2D::Physics() { return World::Current().Service<PhysicsWorld>(); }

// The matrix records which layers collide, so the flag is inverted here and again in the getter.
void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Physics().SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) { return !Physics().LayersCollide(layerA, layerB); }

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) { return Physics().LayerCollisionMask(layer); }

void Physics2D::ApplySettings(const PhysicsSettings& settings) {
    PhysicsWorld& physics = Physics();
    // Resetting first drops pairs ignored earlier, so the result depends on these settings alone.
    physics.ResetLayerMatrix();
    for (const LayerPair& pair : settings.ignoreLayerCollisions) physics.SetLayersCollide(pair.layerA, pair.layerB, false);
}

bool Physics2D::LoadSettings(const std::string& path) {
    // Loaded into a local first, so a failed load returns before the matrix is touched.
    PhysicsSettings settings;
    std::string error;
    if (!PhysicsSettings::Load(path, settings, error)) {
        Log::Error("physics settings not applied: " + error);
        return false;
    }
    ApplySettings(settings);
    return true;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
    return Physics().OverlapPoint(point, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) {
    return Physics().OverlapCircle(center, radius, layerMask);
}

std::size_t Physics2D::OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results,
                                        std::uint32_t layerMask) {
    return Physics().OverlapCircleAll(center, radius, results, layerMask);
}

}  // namespace engine
