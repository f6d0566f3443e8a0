/*
 * Plays a fixed script beside the lifetime sequence.
 */
#include "levels/Level1.h"

namespace {

using Key = BaseStageEmitter::EmitPositionKey;

}  // namespace

void Level1::StageStart() {
    setSpeedLevel(10);
    StartSequence(EmitSec());
    StartSequence(LifeSec());
}

engine::Sequence Level1::EmitSec() {
    // The waits add up to 8 x 3 + 1 = 25 s, with the last spawn at 22 s. Static, because ScriptSec
    // still reads the steps after this call returns.
    static constexpr ScriptStep kScript[] = {
        {0, Key::Center, 3}, {0, Key::Left1, 3},  {0, Key::Right1, 3}, {1, Key::Right3, 3}, {1, Key::Left3, 3},
        {1, Key::Center, 1}, {2, Key::Left2, 3},  {2, Key::Right2, 3}, {2, Key::Center, 3},
    };
    return ScriptSec(EnemyList, kScript);
}
