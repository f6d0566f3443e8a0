/*
 * Runs a scripted wave beside the random clocks, holding fixedActive up around it so that the
 * random draws pause.
 */
#include "levels/BaseLevel_FixedMix.h"

void BaseLevel_FixedMix::initfixed() { fixedActive = false; }

void BaseLevel_FixedMix::StageStartAdd() { StartSequence(FixedSec()); }

engine::Sequence BaseLevel_FixedMix::FixedSec() {
    static constexpr ScriptStep kScript[] = {{0, EmitPositionKey::Center, 5.5f}};
    co_await engine::WaitForSeconds{3.0f};
    fixedActive = true;
    // Waiting for the whole script keeps the flag up through its last wait, so random spawns may
    // resume 3 + 5.5 = 8.5 s after the start.
    co_await ScriptSec(FixedEnemyList, kScript);
    fixedActive = false;
}

engine::Sequence BaseLevel_FixedMix::ScriptedInterludeSec(std::span<const ScriptStep> steps) {
    fixedActive = true;
    co_await engine::WaitForSeconds{0.5f};
    co_await ScriptSec(FixedEnemyList, steps);
    fixedActive = false;
}

void BaseLevel_FixedMix::Reflect(engine::FieldVisitor& v) {
    BaseLevel::Reflect(v);
    ENGINE_FIELD(v, FixedEnemyList);
}
