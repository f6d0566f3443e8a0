// The game's lines of the run journal (--journal FILE): one-line calls at the points a run is checked by,
// each costing one test when the journal is off.
#pragma once

#include <string_view>

#include "engine/core/Journal.h"
#include "engine/core/Reflect.h"

namespace RunJournal {

template <class E>
const char* NameOf(E value) {
    const char* name = engine::EnumTraits<E>::Info().NameOf(static_cast<int>(value));
    return name ? name : "?";
}

// An event naming one enumeration value ("sound" SE_Buy, "effect" Hit_Red).
template <class E>
void Key(std::string_view event, E value) {
    if (engine::Journal::IsOpen()) engine::Journal::Event(event, {{"key", NameOf(value)}});
}

// An event when `value` differs from the value this call saw last (a status polled every frame).
template <class E>
void Change(std::string_view event, E value) {
    static int last = -1;
    if (!engine::Journal::IsOpen() || static_cast<int>(value) == last) return;
    last = static_cast<int>(value);
    engine::Journal::Event(event, {{"status", NameOf(value)}});
}

}  // namespace RunJournal
