// A UI button: calls its click listeners on a pointer click while interactable, and tints its graphic by state.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public PointerHandler {
    ENGINE_COMPONENT(Button)

    // The graphic tinted with CurrentTint() (its state tint); usually the button's own image.
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    UiEvent<> onClick;

    // Held down by the pointer that pressed it.
    bool IsPressed() const { return pressed_; }
    // Multiplies the target graphic's colour when it is drawn.
    Color CurrentTint() const;
    // Hands CurrentTint() to the target graphic; done on every state change and after each LateUpdate
    // pass, which catches changes of `interactable` and of the groups above.
    void RefreshTint();

    bool Handles(EventTriggerType type) const override;
    void OnPointerEvent(EventTriggerType type, PointerEventData& data) override;
    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override { RefreshTint(); }
    void LateUpdate() override { RefreshTint(); }
    void OnDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace engine
