// The stage list's share button: the list as a picture, with the game's hashtag.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class ShareButton_PS : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(ShareButton_PS)

    // What takes the touch; the button's own object when unset.
    engine::Ref<engine::GameObject> ButtonObj;

    void init();
    void clickShare(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;
};
