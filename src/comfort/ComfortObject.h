// The persistent object of the comfort options: it survives scene loads, switches full screen on F11 or Alt+Enter (and stores the choice), and carries the field's glyph renderer.
#pragma once

#include "engine/core/GameObject.h"

class ComfortKeys : public engine::Component {
    ENGINE_COMPONENT(ComfortKeys)

    // Makes the object on the current world, once; later calls return the first.
    static engine::GameObject& Install();

protected:
    void Update() override;
};
