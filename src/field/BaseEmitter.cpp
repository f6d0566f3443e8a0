/*
 * A reset starts an endless sequence that shoots first and waits afterwards, so the first shot
 * needs no delay. Each shot plays its sound and effect, then spawns EmitObj at the emit points
 * that are set.
 */
#include "field/BaseEmitter.h"

#include "engine/core/Log.h"
#include "field/FieldContext.h"

void BaseEmitter::reset() { StartSequence(EmitSec()); }

engine::Sequence BaseEmitter::EmitSec() {
    for (;;) {
        shot();
        co_await engine::WaitForSeconds{ShotInterval};
    }
}

void BaseEmitter::shot() {
    FieldContext::PlaySE(EmitSE);
    FieldContext::QueueEffect(EmitEffectKey, GetTransform().Position());
    if (!EmitObj) {
        // A missing template is an error only when there are points to fire from; with none, the
        // emitter just plays sound and effect.
        if (!EmitPosArray.empty()) engine::Log::Error("発射するテンプレートがありません: " + Name());
        return;
    }
    for (const engine::Ref<engine::Transform>& point : EmitPosArray)
        if (point) FieldContext::Spawn(*EmitObj, point->Position());
}

void BaseEmitter::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, ShotInterval);
    ENGINE_FIELD(v, EmitSE);
    ENGINE_FIELD(v, EmitEffectKey);
    ENGINE_FIELD(v, EmitObj);
    ENGINE_FIELD(v, EmitPosArray);
}
