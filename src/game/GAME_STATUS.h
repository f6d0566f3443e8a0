// The state of a game scene's run; nearly everything in play acts only while it is Active.
#pragma once

#include <cstdint>

#include "engine/core/Reflect.h"

enum class GAME_STATUS : std::int32_t {
    Begin = 0,
    Active = 1,
    Pause = 2,
    Gameover = 3,
    StageClear = 4,
    LevelChangeInterval = 5,
    Event = 6,
};

template <>
struct engine::EnumTraits<GAME_STATUS> {
    static const EnumInfo& Info() {
        static constexpr EnumValue values[] = {
            {"Begin", 0},      {"Active", 1},     {"Pause", 2},
            {"Gameover", 3},   {"StageClear", 4}, {"LevelChangeInterval", 5},
            {"Event", 6},
        };
        static constexpr EnumInfo info{"GAME_STATUS", values};
        return info;
    }
};
