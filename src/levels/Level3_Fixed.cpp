/*
 * Gives the shared interlude seven steps: the pairs begin at 0.5, 3.5 and 6.5 s, and the single
 * last spawn at 9.5 s ends it.
 */
#include "levels/Level3_Fixed.h"

namespace {

using Key = BaseStageEmitter::EmitPositionKey;

}  // namespace

engine::Sequence Level3_Fixed::FixedSec() {
    static constexpr ScriptStep kScript[] = {
        {0, Key::Left2, 0.5f}, {0, Key::Right2, 2.5f}, {1, Key::Left2, 0.5f}, {1, Key::Right2, 2.5f},
        {0, Key::Left2, 0.5f}, {0, Key::Right2, 2.5f}, {1, Key::Center, 0},
    };
    return ScriptedInterludeSec(kScript);
}
