// The title button that opens the settings panel.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class ConfigButton : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(ConfigButton)

    // The button; the group's own object when the data leaves it out.
    engine::Ref<engine::GameObject> ButtonObj;

    void init();
    void clickShare(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;
};
