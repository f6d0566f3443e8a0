/*
 * Gives the shared interlude four steps, which spawn 0.5, 2.5, 4.5 and 6.5 s after it starts.
 */
#include "levels/Level2_Fixed.h"

namespace {

using Key = BaseStageEmitter::EmitPositionKey;

}  // namespace

engine::Sequence Level2_Fixed::FixedSec() {
    static constexpr ScriptStep kScript[] = {
        {0, Key::Left1, 2}, {0, Key::Right1, 2}, {1, Key::Left3, 2}, {1, Key::Right3, 0},
    };
    return ScriptedInterludeSec(kScript);
}
