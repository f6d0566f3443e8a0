// One puzzle stage: its name, coins, template and camera distance.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"

struct PuzzleData {
    std::int32_t PuzzleId = 0;
    std::string PuzzleName;
    std::int32_t PuzzleLevel = 0;
    // Coins for the first clear.
    std::int32_t FirstGetCoin = 0;
    std::int32_t ForceClearCoin = 0;
    engine::Ref<engine::GameObject> PuzzleObj;
    // Index of the camera distance preset.
    std::int32_t CameraFarId = 0;

    void Reflect(engine::FieldVisitor& v) {
        ENGINE_FIELD(v, PuzzleId);
        ENGINE_FIELD(v, PuzzleName);
        ENGINE_FIELD(v, PuzzleLevel);
        ENGINE_FIELD(v, FirstGetCoin);
        ENGINE_FIELD(v, ForceClearCoin);
        ENGINE_FIELD(v, PuzzleObj);
        ENGINE_FIELD(v, CameraFarId);
    }
};
