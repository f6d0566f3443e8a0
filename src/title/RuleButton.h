// The title button that opens the rules panel.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class RuleButton : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(RuleButton)

    // The button; the group's own object when the data leaves it out.
    engine::Ref<engine::GameObject> ButtonObj;

    void init();
    void clickShare(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;
};
