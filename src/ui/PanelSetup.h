// Setting up and showing the panels that a scene canvas builds once at its start.
#pragma once

#include "engine/core/GameObject.h"

namespace panel_setup {

template <class T>
void SetShown(const engine::Ref<T>& panel, bool shown) {
    if (panel) panel->GetGameObject().SetActive(shown);
}

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Initialises a panel, then shows or hides it.
template <class T>
void Prepare(const engine::Ref<T>& panel, bool shown) {
    if (!panel) return;
    panel->init();
    SetShown(panel, shown);
}

}  // namespace panel_setup
