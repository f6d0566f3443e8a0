// The mode of a game scene, set in the scene data.
#pragma once

#include <cstdint>

#include "engine/core/Reflect.h"

enum class GAME_TYPE : std::int32_t {
    Arcade = 0,
    Quick = 1,
    Puzzle = 2,
};

template <>
struct engine::EnumTraits<GAME_TYPE> {
    static const EnumInfo& Info() {
        static constexpr EnumValue values[] = {{"Arcade", 0}, {"Quick", 1}, {"Puzzle", 2}};
        static constexpr EnumInfo info{"GAME_TYPE", values};
        return info;
    }
};
