// A level of two plain random streams (EnemyList and MonoEnemyList, each on its own interval) at speed level 2, for LifeTime seconds.
#pragma once

#include <vector>

#include "levels/BaseStageEmitter.h"

// Its spawns pick any of the seven points, with no memory of the previous one.
class Level2 : public BaseStageEmitter {
    ENGINE_COMPONENT(Level2)

    std::vector<engine::Ref<engine::GameObject>> MonoEnemyList;
    // Seconds between two spawns of the MonoEnemyList stream.
    float EmitInterval_Mono = 1.0f;

    void StageStart() override;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    engine::Sequence EmitSec() override;
    virtual engine::Sequence EmitSec_Mono();
};
