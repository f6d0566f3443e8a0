// The scene UI states the two UI managers carry.
#pragma once

#include <cstdint>

#include "engine/core/Reflect.h"

enum class UIStatus_Game : std::int32_t { None = 0, StageClearMessage = 1, UpgradeSelect = 2 };
enum class UIStatus_Title : std::int32_t { None = 0 };

// Gives reflection the enumerators' names; the table is written by hand, so a new enumerator needs
// its entry here with the same number.
template <>
struct engine::EnumTraits<UIStatus_Game> {
    static const EnumInfo& Info() {
        // Static because `info` refers to it and is returned by reference.
        static constexpr EnumValue values[] = {{"None", 0}, {"StageClearMessage", 1}, {"UpgradeSelect", 2}};
        static constexpr EnumInfo info{"UIStatus_Game", values};
        return info;
    }
};

template <>
struct engine::EnumTraits<UIStatus_Title> {
    static const EnumInfo& Info() {
        static constexpr EnumValue values[] = {{"None", 0}};
        static constexpr EnumInfo info{"UIStatus_Title", values};
        return info;
    }
};
