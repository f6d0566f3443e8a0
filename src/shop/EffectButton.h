// The title's shop button: opens the effect shop.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class EffectButton : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(EffectButton)

    engine::Ref<engine::GameObject> ButtonObj;

    void init();
    void clickShare(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;
};
