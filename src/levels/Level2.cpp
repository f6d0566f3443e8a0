/*
 * Runs two independent random streams beside the lifetime sequence. Each rereads its own interval
 * after every spawn, and both stop on the same completion flags.
 */
#include "levels/Level2.h"

void Level2::StageStart() {
    setSpeedLevel(2);
    StartSequence(EmitSec());
    StartSequence(EmitSec_Mono());
    StartSequence(LifeSec());
}

engine::Sequence Level2::EmitSec() { return RandomStreamSec(EnemyList, EmitInterval); }

engine::Sequence Level2::EmitSec_Mono() { return RandomStreamSec(MonoEnemyList, EmitInterval_Mono); }

void Level2::Reflect(engine::FieldVisitor& v) {
    BaseStageEmitter::Reflect(v);
    ENGINE_FIELD(v, MonoEnemyList);
    ENGINE_FIELD(v, EmitInterval_Mono);
}
