#include "field/BaseMove.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "core/EnemyConfigData.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "field/BaseEnemy.h"
#include "field/FieldContext.h"
#include "field/FieldTransform.h"
#include "game/GameManager.h"

namespace {

// Out of line, so that a reset within the list sets up no frame for the message's text.
[[gnu::cold, gnu::noinline]] void WarnLevelPastSpeedList(int level, int last) {
    engine::Log::Warning("速度レベル " + std::to_string(level) + " は速度リストの範囲外です (" +
                         std::to_string(last) + " 件)");
}

}  // namespace

void BaseMove::reset() {
    if (FieldContext::IsPuzzle()) Reset_Puzzle();
    else Reset_Arcade();
}

bool BaseMove::OwnerIsEnemy() {
    const std::uint64_t version = GetGameObject().ComponentsVersion();
    if (ownerVersion_ != version) {
        ownerIsEnemy_ = GetComponent<BaseEnemy>() != nullptr;
        ownerVersion_ = version;
    }
    return ownerIsEnemy_;
}

void BaseMove::Reset_Arcade() {
    if (!OwnerIsEnemy()) return;
    const GameManager* shots = FieldContext::Shots();
    const EnemyConfigData* config = FieldContext::EnemyConfig();
    const int level = shots ? shots->CurrentSpeedLevel : 1;
    float factor = 1.0f;
    if (!config || config->LevelSpeedList.empty()) {
        engine::Log::Error("敵の速度リストがありません (EnemyConfigData.LevelSpeedList)");
    } else {
        // A level past the list (a level template asking for more than the data holds) moves at
        // the nearest listed speed instead of reading past the end.
        const int last = static_cast<int>(config->LevelSpeedList.size());
        int index = level - 1;
        if (index < 0 || index >= last) {
            WarnLevelPastSpeedList(level, last);
            index = index < 0 ? 0 : last - 1;
        }
        factor = config->LevelSpeedList[static_cast<std::size_t>(index)];
    }
    Speed = DefaultSpeed * factor;
    EnemyFlag = true;
}

void BaseMove::Reset_Puzzle() {
    Speed = DefaultSpeed * 100.0f;
    if (OwnerIsEnemy()) EnemyFlag = true;
}

void BaseMove::UpdateAbility() {
    // The shot manager found inline rather than through FieldContext::Shots: every mover asks every frame.
    if (const GameManager* shots = GameManager::Find(); shots && shots->EndGameMoveStopFlag) return;
    // Only a puzzle's enemies move differently (they stand still), so only an enemy asks which run it is in.
    if (EnemyFlag && FieldContext::IsPuzzle()) PuzzleUpdateAbility();
    else DefaultUpdateAbility();
}

void BaseMove::DefaultUpdateAbility() { Move(); }

void BaseMove::PuzzleUpdateAbility() {
    if (!EnemyFlag) Move();
}

using FieldTransform::IsNeutralRoot;

// This frame's step along the move's direction, unturned.
engine::Vector3 BaseMove::Step() const {
    return Direction(_MoveType) * (GetWorld().GetTime().deltaTime * Speed);
}

void BaseMove::Move() {
    engine::Transform& t = GetTransform();
    const engine::Transform* parent = t.Parent();
    if (!parent || !IsNeutralRoot(*parent) || !t.LocalRotation().IsPlainIdentity()) {
        MoveGeneral(t);
        return;
    }
    // An unturned object under a neutral root (every shot and enemy): turning the step by its
    // rotation could only change the signs of the step's zeros, which adding +0 below makes the
    // same, so the step is added as it is. See MoveGeneral for the +0.
    const engine::Vector3 moved = t.LocalPosition() + Step();
    t.SetLocalPosition({moved.x + 0.0f, moved.y + 0.0f, moved.z + 0.0f});
}

// Out of line, so that the common step above keeps to a few registers.
[[gnu::noinline]] void BaseMove::MoveGeneral(engine::Transform& t) {
    const engine::Vector3 step = t.Rotation() * Step();
    const engine::Transform* parent = t.Parent();
    if (!parent || !IsNeutralRoot(*parent)) {
        t.Translate(step);
        return;
    }
    // Under a neutral root the world position is the local one, except that going through the
    // world turns a -0 into +0 (the root's +0 is added to it); adding +0 does the same here. So the
    // object ends where Translate would put it, to the bit, without the two walks.
    const engine::Vector3 moved = t.LocalPosition() + step;
    t.SetLocalPosition({moved.x + 0.0f, moved.y + 0.0f, moved.z + 0.0f});
}

engine::Vector3 BaseMove::Direction(SimpleMoveType type) {
    static constexpr engine::Vector3 kDirections[] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
    const auto index = static_cast<std::uint32_t>(type);
    return index < std::size(kDirections) ? kDirections[index] : engine::Vector3{};
}

void BaseMove::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, Speed);
    ENGINE_FIELD(v, DefaultSpeed);
    ENGINE_FIELD(v, _MoveType);
    ENGINE_FIELD(v, EnemyFlag);
}
