// The pause button of the game scene; each Arcade and Quick level can be paused once.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class PauseButtonGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(PauseButtonGroup)

    engine::Ref<engine::EventTrigger> buttonTrigger;
    engine::Ref<engine::GameObject> PauseButton;

    void init();
    // Nothing while the game UI is locked or the run is not Active.
    void click(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;
};
