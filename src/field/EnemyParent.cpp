/*
 * Each enable starts a new use of the group, then spawns its enemies and records them.
 */
#include "field/EnemyParent.h"

#include <string>

#include "engine/core/Log.h"
#include "field/FieldContext.h"

void EnemyParent::OnEnable() {
    wakeUp();
    Set();
}

void EnemyParent::Set() {
    // Only forgets the previous enemies; they are not removed.
    members_.clear();
    for (std::size_t i = 0; i < tsList.size(); ++i) {
        // With three points and two templates, point 2 gets null and is logged and skipped.
        const engine::GameObject* enemy = i < EnemyList.size() ? EnemyList[i].Get() : nullptr;
        if (!enemy || !tsList[i]) {
            engine::Log::Error("グループの敵 " + std::to_string(i) + " がありません: " + Name());
            continue;
        }
        engine::GameObject& spawned = FieldContext::Spawn(*enemy, tsList[i]->Position());
        // A later wakeUp raises poolCount, so the stored number stops matching.
        if (auto* member = spawned.GetComponent<FieldGameObject>()) members_.push_back({member, member->poolCount});
    }
}

void EnemyParent::Reflect(engine::FieldVisitor& v) {
    FieldGameObject::Reflect(v);
    ENGINE_FIELD(v, tsList);
    ENGINE_FIELD(v, EnemyIdList);
    ENGINE_FIELD(v, EnemyList);
}
