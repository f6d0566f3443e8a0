// The layer collision settings record, as data/settings/physics.json stores it: every pair of layers touches unless listed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

struct LayerPair {
    std::int32_t layerA = 0;
    std::int32_t layerB = 0;

    void Reflect(FieldVisitor& v) {
        ENGINE_FIELD(v, layerA);
        ENGINE_FIELD(v, layerB);
    }
};

struct PhysicsSettings {
    // Pairs of layers (0 to 31) whose colliders never touch; a layer paired with itself is allowed.
    std::vector<LayerPair> ignoreLayerCollisions;

    void Reflect(FieldVisitor& v) { ENGINE_FIELD(v, ignoreLayerCollisions); }

    // On failure `error` names the JSON path and what was expected there, and `out` is left as it was.
    static bool Parse(std::string_view text, PhysicsSettings& out, std::string& error);
    // As Parse, with the file name leading the error.
    static bool Load(const std::string& path, PhysicsSettings& out, std::string& error);
};

}  // namespace engine
