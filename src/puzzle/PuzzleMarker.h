// One enemy of a stage template: which puzzle enemy kind stands at the marker's position.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

// The puzzle enemy kinds, in the order of the enemy catalog's puzzle list (the value indexes it).
enum class BulletType : std::int32_t { R = 0, B, G, RB, BG, RG, W, P, LB, Y, EXR, EXB, EXG };

template <>
struct engine::EnumTraits<BulletType> {
    static const EnumInfo& Info() {
        static constexpr EnumValue values[] = {{"R", 0},  {"B", 1},  {"G", 2},   {"RB", 3},  {"BG", 4},
                                               {"RG", 5}, {"W", 6},  {"P", 7},   {"LB", 8},  {"Y", 9},
                                               {"EXR", 10}, {"EXB", 11}, {"EXG", 12}};
        static constexpr EnumInfo info{"BulletType", values};
        return info;
    }
};

class PuzzleMarker : public engine::Component {
    ENGINE_COMPONENT(PuzzleMarker)

    static constexpr int kKinds = 13;

    BulletType _Type = BulletType::R;

    // The kind's short name ("R", "EXB"); "?" for a value outside the list.
    static const char* KindName(int kind);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // The marker's own picture helps the stage designer only; the stage shows the enemy.
    void Awake() override;
};
