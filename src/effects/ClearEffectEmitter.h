// The fireworks of the big moments: fusion-effect bursts over the field after a stage clear and one sweep when the limit break begins.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"

class ClearEffectEmitter : public engine::Component {
    ENGINE_COMPONENT(ClearEffectEmitter)

    // Points of the yellow, purple and light-blue bursts.
    std::vector<engine::Ref<engine::Transform>> EmitPointList_A;
    std::vector<engine::Ref<engine::Transform>> EmitPointList_B;
    std::vector<engine::Ref<engine::Transform>> EmitPointList_C;
    // Seconds between bursts of the clear stream.
    float EmitInterval = 0.5f;
    bool endFlag = false;

    // The endless alternating stream after a clear, until End.
    void ShowClearEffect();
    void End() { endFlag = true; }
    // One quick sweep over every point.
    void LimitBreakEmit();

    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, EmitPointList_A);
        ENGINE_FIELD(v, EmitPointList_B);
        ENGINE_FIELD(v, EmitPointList_C);
        ENGINE_FIELD(v, EmitInterval);
    }

protected:
    virtual engine::Sequence EmitSec_A();
    virtual engine::Sequence LimitBreakEmitCol();
};
