// Straight movement of a field object along one of four directions, at a speed scaled by the level (enemies) or by the puzzle rule.
#pragma once

#include <cstdint>
#include <optional>

#include "field/BaseAbility.h"

class BaseMove : public BaseAbility {
    ENGINE_COMPONENT(BaseMove)

    enum class SimpleMoveType : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

    // World units per second.
    float Speed = 0;
    // Base speed before the level's or the puzzle's scaling.
    float DefaultSpeed = 0.1f;
    SimpleMoveType _MoveType = SimpleMoveType::Up;
    // The owner is an enemy; set by reset.
    bool EnemyFlag = false;

    void reset() override;
    void UpdateAbility() override;

    // An enemy takes DefaultSpeed times the speed factor of the current speed level; a shot keeps its template speed.
    void Reset_Arcade();
    // Everything is DefaultSpeed x 100; enemies are marked so that they stand still.
    void Reset_Puzzle();
    void DefaultUpdateAbility();
    void PuzzleUpdateAbility();

    static engine::Vector3 Direction(SimpleMoveType type);

    void Reflect(engine::FieldVisitor& v) override;

private:
    // Whether the owner is an enemy, looked up again only when its set of components changed (a
    // pooled enemy asks at every reset).
    bool OwnerIsEnemy();

    void Move();
    // The move of a turned object, or of one whose parent moves, turns or scales its children.
    void MoveGeneral(engine::Transform& t);
    engine::Vector3 Step() const;

    bool ownerIsEnemy_ = false;
    // The owner's ComponentsVersion when ownerIsEnemy_ was looked up; none before the first look.
    std::optional<std::uint64_t> ownerVersion_;
};

template <>
struct engine::EnumTraits<BaseMove::SimpleMoveType> {
    static const EnumInfo& Info() {
        static constexpr EnumValue values[] = {{"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}};
        static constexpr EnumInfo info{"SimpleMoveType", values};
        return info;
    }
};
