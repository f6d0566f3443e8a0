// The medal panel's share button: the panel as a picture, with the game's hashtag.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class ShareButton_Medal : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(ShareButton_Medal)

    // What takes the touch; the button's own object when unset.
    engine::Ref<engine::GameObject> ButtonObj;

    void init();
    void clickShare(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;
};
