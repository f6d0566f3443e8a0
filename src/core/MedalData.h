// One medal: its texts, its condition and the coins it pays.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Reflect.h"

// Carries one medal as plain values with defaults, and hands them to a visitor through Reflect.
// The two EnumTraits specialisations below pair the enumerators of its enums with their names, so
// an enumerator that is added, renamed or renumbered needs the same edit in its table.
struct MedalData {
    enum class MedalType : std::int32_t {
        FirstLevel = 0,
        PlayCount = 1,
        Continue = 2,
        ClearRate = 3,
        ClearTime = 4,
        FinalClearCount = 5,
        ClearTime_Quick = 6,
        ClearTime_Quick_5MinCount = 7,
    };
    enum class MedalMode : std::int32_t { Arcade = 0, Quick = 1, Puzzle = 2 };

    std::int32_t MedalId = 0;
    std::string MedalName;
    std::string MedalDetail;
    // 0: unlocks no skin; otherwise the 1-based skin slot.
    std::int32_t MedalSkinId = 0;
    MedalType _MedalType = MedalType::FirstLevel;
    // The threshold of the medal's condition.
    std::int32_t Count = 0;
    std::int32_t GetCoin = 0;
    MedalMode _Mode = MedalMode::Arcade;

    // A field added to the struct reaches visitors only once it is listed here as well.
    void Reflect(engine::FieldVisitor& v) {
        ENGINE_FIELD(v, MedalId);
        ENGINE_FIELD(v, MedalName);
        ENGINE_FIELD(v, MedalDetail);
        ENGINE_FIELD(v, MedalSkinId);
        ENGINE_FIELD(v, _MedalType);
        ENGINE_FIELD(v, Count);
        ENGINE_FIELD(v, GetCoin);
        ENGINE_FIELD(v, _Mode);
    }
};

template <>
struct engine::EnumTraits<MedalData::MedalType> {
    static const EnumInfo& Info() {
        // The numbers are typed out rather than taken from the enumerators, so a mismatch still
        // compiles; ClearTime_Quick, for one, must be 6 in both places.
        static constexpr EnumValue values[] = {
            {"FirstLevel", 0}, {"PlayCount", 1},       {"Continue", 2},        {"ClearRate", 3},
            {"ClearTime", 4},  {"FinalClearCount", 5}, {"ClearTime_Quick", 6}, {"ClearTime_Quick_5MinCount", 7},
        };
        // Built on the first call and kept until the program ends, which keeps the returned
        // reference valid.
        static const EnumInfo info{"MedalType", values};
        return info;
    }
};

template <>
struct engine::EnumTraits<MedalData::MedalMode> {
    static const EnumInfo& Info() {
        static constexpr EnumValue values[] = {{"Arcade", 0}, {"Quick", 1}, {"Puzzle", 2}};
        static const EnumInfo info{"MedalMode", values};
        return info;
    }
};
