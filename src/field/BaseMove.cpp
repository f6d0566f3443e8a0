#include "field/BaseMove.h"

#include <string>

#include "core/EnemyConfigData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "field/BaseEnemy.h"
#include "field/FieldContext.h"
#include "game/GameManager.h"

void BaseMove::reset() {
    if (FieldContext::IsPuzzle()) Reset_Puzzle();
    else Reset_Arcade();
}

void BaseMove::Reset_Arcade() {
    if (!GetComponent<BaseEnemy>()) return;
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
            engine::Log::Warning("速度レベル " + std::to_string(level) + " は速度リストの範囲外です (" +
                                 std::to_string(last) + " 件)");
            index = index < 0 ? 0 : last - 1;
        }
        factor = config->LevelSpeedList[static_cast<std::size_t>(index)];
    }
    Speed = DefaultSpeed * factor;
    EnemyFlag = true;
}

void BaseMove::Reset_Puzzle() {
    Speed = DefaultSpeed * 100.0f;
    if (GetComponent<BaseEnemy>()) EnemyFlag = true;
}

void BaseMove::UpdateAbility() {
    if (const GameManager* shots = FieldContext::Shots(); shots && shots->EndGameMoveStopFlag) return;
    if (FieldContext::IsPuzzle()) PuzzleUpdateAbility();
    else DefaultUpdateAbility();
}

void BaseMove::DefaultUpdateAbility() { Move(); }

void BaseMove::PuzzleUpdateAbility() {
    if (!EnemyFlag) Move();
}

void BaseMove::Move() {
    engine::Transform& t = GetTransform();
    t.Translate(t.Rotation() * (Direction(_MoveType) * (engine::Time::DeltaTime() * Speed)));
}

engine::Vector3 BaseMove::Direction(SimpleMoveType type) {
    switch (type) {
        case SimpleMoveType::Up: return {0, 1, 0};
        case SimpleMoveType::Down: return {0, -1, 0};
        case SimpleMoveType::Left: return {-1, 0, 0};
        case SimpleMoveType::Right: return {1, 0, 0};
    }
    return {};
}

void BaseMove::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, Speed);
    ENGINE_FIELD(v, DefaultSpeed);
    ENGINE_FIELD(v, _MoveType);
    ENGINE_FIELD(v, EnemyFlag);
}
