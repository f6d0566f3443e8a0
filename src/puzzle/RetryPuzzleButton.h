// The retry button of a puzzle stage: starts the stage again at any time while shots are taken.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class RetryPuzzleButton : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(RetryPuzzleButton)

    engine::Ref<engine::EventTrigger> buttonTrigger;
    // What takes the touch; the button's own object when unset.
    engine::Ref<engine::GameObject> PauseButton;

    void init();
    // Nothing while the game UI is locked (a shot in flight) or the stage is not Active.
    void click(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;
};
