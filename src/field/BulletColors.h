// The colour and kind enumerations shared by shots, their damage parts and enemies, with the names data files use.
#pragma once

#include <cstdint>

#include "engine/core/Reflect.h"

// Stored by value in templates and used as table indices elsewhere, so the numbers never change.
// Blue is 1 and Green is 2, although the shot buttons run red, green, blue.
// The bullet base class exposes this as BaseBullet::BulletColors.
enum class BulletColors : std::int32_t {
    Red = 0,
    Blue = 1,
    Green = 2,
    Purple = 3,
    Yellow = 4,
    LightBlue = 5,
    // Colourless enemy: takes the colour of the first primary shot that reaches it.
    White = 6,
    EXR = 7,
    EXB = 8,
    EXG = 9,
    // The last three are only ever results of a change: a special enemy turned into a mixed colour.
    EXP = 10,
    EXL = 11,
    EXY = 12,
};

// Carried by every bullet for the data; no rule reads it. Exposed as BaseBullet::BulletTypes.
enum class BulletTypes : std::int32_t {
    Normal = 0,
    Mine_BulletHit = 1,
};

template <>
struct engine::EnumTraits<BulletColors> {
    static const EnumInfo& Info() {
        static constexpr EnumValue values[] = {
            {"Red", 0},     {"Blue", 1},      {"Green", 2}, {"Purple", 3}, {"Yellow", 4},
            {"LightBlue", 5}, {"White", 6},   {"EXR", 7},   {"EXB", 8},    {"EXG", 9},
            {"EXP", 10},    {"EXL", 11},      {"EXY", 12},
        };
        static constexpr EnumInfo info{"BulletColors", values};
        return info;
    }
};

template <>
struct engine::EnumTraits<BulletTypes> {
    static const EnumInfo& Info() {
        static constexpr EnumValue values[] = {{"Normal", 0}, {"Mine_BulletHit", 1}};
        static constexpr EnumInfo info{"BulletTypes", values};
        return info;
    }
};
