/*
 * Keeps a pressed flag from pointer events and turns it, together with the interactable state,
 * into a tint pushed to the target graphic. Down and up change the flag and refresh the tint at
 * once, while a click calls the listeners and leaves the flag alone.
 */
#include "engine/ui/Button.h"

namespace engine {

Color Button::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::RefreshTint() {
    // An inactive or disabled button hands over white, the neutral factor, so the graphic does not
    // keep a pressed or disabled tint.
    if (Graphic* graphic = targetGraphic.Get()) graphic->SetStateTint(IsActiveAndEnabled() ? CurrentTint() : Color{1, 1, 1, 1});
}

void Button::OnDisable() {
    pressed_ = false;
    RefreshTint();
}

bool Button::Handles(EventTriggerType type) const {
    return type == EventTriggerType::PointerDown || type == EventTriggerType::PointerUp ||
           type == EventTriggerType::PointerClick;
}

void Button::OnPointerEvent(EventTriggerType type, PointerEventData&) {
    switch (type) {
        case EventTriggerType::PointerDown:
            pressed_ = IsInteractable();
            RefreshTint();
            break;
        case EventTriggerType::PointerUp:
            pressed_ = false;
            RefreshTint();
            break;
        case EventTriggerType::PointerClick:
            if (IsInteractable()) onClick.Invoke();
            break;
        default: break;
    }
}

void Button::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    ENGINE_FIELD(v, targetGraphic);
    ENGINE_FIELD(v, normalColor);
    ENGINE_FIELD(v, pressedColor);
    ENGINE_FIELD(v, disabledColor);
}

}  // namespace engine
