// The title's button that opens the medal panel.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class MedalButton : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(MedalButton)

    // What takes the touch; the button's own object when unset.
    engine::Ref<engine::GameObject> ButtonObj;

    void init();
    void clickShare(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;
};
