// The ranking panels' share button: the panel of the selected mode (Quick for mode 1, Arcade
// otherwise) as a picture, with the game's hashtag.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class ShareButton_Ranking : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(ShareButton_Ranking)

    // What takes the touch; the button's own object when unset.
    engine::Ref<engine::GameObject> ButtonObj;
    engine::Ref<engine::EventTrigger> buttonTrigger;

    void init();
    void clickShare(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;
};
