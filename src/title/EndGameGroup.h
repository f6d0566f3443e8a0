// The quit dialog: back returns to the start screen, end closes the game. It has no back-key handler of its own.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class EndGameGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(EndGameGroup)

    engine::Ref<engine::GameObject> buttonObj_Back;
    engine::Ref<engine::GameObject> buttonObj_End;
    engine::Ref<engine::EventTrigger> buttonTrigger_Back;
    engine::Ref<engine::EventTrigger> buttonTrigger_End;

    void init();
    void click_back(engine::PointerEventData* data);
    // Ends the application after this frame.
    void click_end(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;
};
