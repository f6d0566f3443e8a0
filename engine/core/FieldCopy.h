// Copies one component's data fields onto another of the same type through their shared field list.
#pragma once

namespace engine {

class Component;

// Reads every field that `from`'s Reflect lists and writes it to the same field of `to`, in the
// field list's order; lists are resized first. Both must be of the same type. References are copied
// as they are (Instantiate remaps them into the copy afterwards).
void CopyFields(Component& from, Component& to);

}  // namespace engine
