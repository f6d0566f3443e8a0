// The title's ranking button: opens the ranking panel of the selected mode (Quick for mode 1, Arcade
// otherwise).
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class RankingButton : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(RankingButton)

    // What takes the touch; the button's own object when unset.
    engine::Ref<engine::GameObject> ButtonObj;
    engine::Ref<engine::EventTrigger> buttonTrigger;

    void init();
    void clickShare(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;
};
