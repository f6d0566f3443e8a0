// The credits page of the settings panel: a tap anywhere on it or the back key closes it.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class CreditGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(CreditGroup)

    // The whole page; the group's own object when the data leaves it out.
    engine::Ref<engine::GameObject> ButtonObj;

    void init();
    void click(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;
};
