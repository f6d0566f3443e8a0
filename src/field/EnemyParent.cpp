#include "field/EnemyParent.h"

#include <string>

#include "engine/core/Log.h"
#include "field/FieldContext.h"

void EnemyParent::OnEnable() {
    wakeUp();
    Set();
}

void EnemyParent::Set() {
    for (std::size_t i = 0; i < tsList.size(); ++i) {
        const engine::GameObject* enemy = i < EnemyList.size() ? EnemyList[i].Get() : nullptr;
        if (!enemy || !tsList[i]) {
            engine::Log::Error("グループの敵 " + std::to_string(i) + " がありません: " + Name());
            continue;
        }
        FieldContext::Spawn(*enemy, tsList[i]->Position());
    }
}

void EnemyParent::Reflect(engine::FieldVisitor& v) {
    FieldGameObject::Reflect(v);
    ENGINE_FIELD(v, tsList);
    ENGINE_FIELD(v, EnemyIdList);
    ENGINE_FIELD(v, EnemyList);
}
