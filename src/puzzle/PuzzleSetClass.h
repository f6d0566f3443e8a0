// One enemy of the editor's snapshot: its kind (1-based into the puzzle enemy list) and world position.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

struct PuzzleSetClass {
    std::int32_t Id = 0;
    engine::Vector3 Position;

    PuzzleSetClass() = default;
    PuzzleSetClass(std::int32_t id, engine::Vector3 pos) : Id(id), Position(pos) {}

    bool operator==(const PuzzleSetClass&) const = default;
};
