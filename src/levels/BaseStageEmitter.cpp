/*
 * Turns enemy templates and emit points into spawns, either from a random stream that runs until
 * completion or from a list of fixed steps. init must come before the spawns, since it copies the
 * points from the scene's EnemyEmitter. LifeSec and the emission run side by side and meet only in
 * the completion flags: EndEmit raises one in the level and one in the shot manager, and a random
 * stream stops on either.
 */
#include "levels/BaseStageEmitter.h"

#include <string>

#include "core/ListExtension.h"
#include "engine/core/Log.h"
#include "field/FieldContext.h"
#include "game/GameManager.h"
#include "levels/EnemyEmitter.h"

void BaseStageEmitter::init() { findEmitPoints(); }

void BaseStageEmitter::findEmitPoints() {
    engine::GameObject* group = engine::GameObject::Find("EmitPointGroup");
    EmitPointGroup = group;
    const EnemyEmitter* emitter = group ? group->GetComponent<EnemyEmitter>() : nullptr;
    // A missing group and a group without an EnemyEmitter end alike: the list is emptied, so no
    // earlier points stay in use and keyed spawns report an error.
    if (!emitter) {
        engine::Log::Error("EmitPointGroup が見つかりません");
        EmitPointList.clear();
        return;
    }
    EmitPointList = emitter->EmitPointList;
}

void BaseStageEmitter::StageStart() {
    StartSequence(EmitSec());
    StartSequence(LifeSec());
}

engine::Sequence BaseStageEmitter::EmitSec() { return RandomStreamSec(tmpEnemyList, EmitInterval); }

engine::Sequence BaseStageEmitter::LifeSec() {
    co_await engine::WaitForSeconds{LifeTime};
    EndEmit();
}

void BaseStageEmitter::EndEmit() {
    // Set before the manager is looked up, so the level counts as ended even when there is no shot
    // manager.
    emitEnded_ = true;
    if (GameManager* shots = FieldContext::Shots()) shots->EmitComplate = true;
}

bool BaseStageEmitter::emitComplate() const {
    // The shared flag is cleared again when the next level starts; a level that has ended stays ended.
    if (emitEnded_) return true;
    const GameManager* shots = FieldContext::Shots();
    return shots && shots->EmitComplate;
}

void BaseStageEmitter::setSpeedLevel(std::int32_t level) {
    if (GameManager* shots = FieldContext::Shots()) shots->CurrentSpeedLevel = level;
}

// Both parameters are references read again after each wait, so they must outlive the sequence;
// the level's own fields do.
engine::Sequence BaseStageEmitter::RandomStreamSec(const std::vector<engine::Ref<engine::GameObject>>& list,
                                                   const float& interval) {
    // The first spawn comes at once. Completion is tested only between waits, so a stream asleep
    // when the level ends wakes once more, sees the flag and spawns nothing.
    while (!emitComplate()) {
        RandomEmit_All(list);
        co_await engine::WaitForSeconds{interval};
    }
}

// The span does not own its steps and the list is a reference, so both must last until the final
// step has run.
engine::Sequence BaseStageEmitter::ScriptSec(const std::vector<engine::Ref<engine::GameObject>>& list,
                                             std::span<const ScriptStep> steps) {
    for (const ScriptStep& step : steps) {
        // A negative entry turns into a huge unsigned value, so the one bound check below rejects
        // it too.
        const std::size_t entry = static_cast<std::size_t>(step.entry);
        if (entry < list.size()) SetEnemy(list[entry], step.point);
        else engine::Log::Error("レベルの敵リストに " + std::to_string(step.entry) + " 番がありません: " + Name());
        // The wait also runs after a rejected entry, which keeps the later steps on their times.
        if (step.waitAfter > 0) co_await engine::WaitForSeconds{step.waitAfter};
    }
}

void BaseStageEmitter::SetEnemy(const engine::Ref<engine::GameObject>& enemy, EmitPositionKey setKey) {
    if (!enemy) {
        engine::Log::Error("出現させる敵のテンプレートがありません: " + Name());
        return;
    }
    engine::Vector3 position{};
    const int key = static_cast<int>(setKey);
    // Left1, value 2, reads the third point; a value such as 7 skips this block and keeps the zero
    // position.
    if (key >= static_cast<int>(EmitPositionKey::Left3) && key <= static_cast<int>(EmitPositionKey::Right3)) {
        const std::size_t index = static_cast<std::size_t>(key);
        // A scene short of points would otherwise drop the enemy at the origin, mid-field and
        // already inside the hit area.
        if (index >= EmitPointList.size() || !EmitPointList[index]) {
            engine::Log::Error("出現位置 " + std::to_string(key) + " がありません");
            return;
        }
        position = EmitPointList[index]->Position();
    }
    FieldContext::Spawn(*enemy, position);
}

void BaseStageEmitter::RandomEmit_All(const std::vector<engine::Ref<engine::GameObject>>& tmpEnemyList) {
    RandomEmit_Positon(ListExtension::GetAtRandom(tmpEnemyList));
}

void BaseStageEmitter::RandomEmit_Positon(const engine::Ref<engine::GameObject>& Enemy) {
    const engine::Ref<engine::Transform> point = ListExtension::GetAtRandom(EmitPointList);
    if (!Enemy || !point) {
        engine::Log::Error("ランダム出現ができません: " + Name());
        return;
    }
    FieldContext::Spawn(*Enemy, point->Position());
}

void BaseStageEmitter::RandomEmit_Enemy(const std::vector<engine::Ref<engine::GameObject>>& tmpEnemyList,
                                        std::int32_t tmpEmitNum) {
    // The number is cast unchecked, so SetEnemy's rule for values outside the keys applies to it.
    SetEnemy(ListExtension::GetAtRandom(tmpEnemyList), static_cast<EmitPositionKey>(tmpEmitNum));
}

void BaseStageEmitter::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, EmitPointList);
    ENGINE_FIELD(v, EmitPointGroup);
    ENGINE_FIELD(v, tmpEnemyList);
    ENGINE_FIELD(v, EmitInterval);
    ENGINE_FIELD(v, LifeTime);
    ENGINE_FIELD(v, EnemyList);
}
