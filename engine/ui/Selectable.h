// Base of the UI controls a player operates (buttons, sliders, input fields): the interactable flag.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;

    // The control's own flag and every UI group above it allow interaction.
    bool IsInteractable() const;

    void Reflect(FieldVisitor& v) override { ENGINE_FIELD(v, interactable); }
};

}  // namespace engine
