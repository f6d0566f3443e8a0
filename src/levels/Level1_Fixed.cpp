/*
 * Gives the shared interlude four steps, which spawn 0.5, 3, 5.5 and 8 s after it starts.
 */
#include "levels/Level1_Fixed.h"

namespace {

using Key = BaseStageEmitter::EmitPositionKey;

}  // namespace

engine::Sequence Level1_Fixed::FixedSec() {
    static constexpr ScriptStep kScript[] = {
        {0, Key::Center, 2.5f}, {1, Key::Center, 2.5f}, {0, Key::Center, 2.5f}, {1, Key::Center, 2.5f},
    };
    return ScriptedInterludeSec(kScript);
}
