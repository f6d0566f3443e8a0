// The scene object "EmitPointGroup": the seven emit points across the top of the field, in key order, shared by every level.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

class EnemyEmitter : public engine::Component {
    ENGINE_COMPONENT(EnemyEmitter)

    // Templates for RandomEmit.
    std::vector<engine::Ref<engine::GameObject>> EnemyList;
    // Left3 to Right3; the scene must keep them in that order.
    std::vector<engine::Ref<engine::Transform>> EmitPointList;
    // Seconds; held for the scene data, nothing reads it.
    float EmitInterval = 1.0f;

    // A random template of EnemyList at a random point of EmitPointList.
    void RandomEmit();

    void Reflect(engine::FieldVisitor& v) override;
};
