// The start screen's tap area and its blinking prompt: a tap starts the selected mode, the back key asks to quit.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class BlinkingText_TapToStart;

class StartLogoGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(StartLogoGroup)

    engine::Ref<engine::GameObject> TapToStartObj;
    engine::Ref<BlinkingText_TapToStart> m_TapToStart;
    engine::Ref<engine::EventTrigger> buttonTrigger;

    void init();
    // Puzzle opens the puzzle selection; Arcade and Quick start the game, after which this group takes no more taps.
    void click(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;
};
