// Base of the UI elements that are drawn (images, texts): a colour and whether touches hit it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Color color;
    // False: the element is drawn but the event system looks through it.
    bool raycastTarget = true;

    // The tint of the control that targets this graphic (a pressed or disabled button), multiplied
    // with `color` when drawn; white when no control tints it. The control keeps it up to date.
    Color StateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    void Reflect(FieldVisitor& v) override {
        ENGINE_FIELD(v, color);
        ENGINE_FIELD(v, raycastTarget);
    }

private:
    Color stateTint_{1, 1, 1, 1};
};

// Clips touches (and, for the renderer, drawing) of everything beneath it to its own rectangle.
class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D)
};

}  // namespace engine
