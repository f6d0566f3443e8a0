// The game scene's share button: the result screen as a picture, with the game's hashtag.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class ShareButton : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(ShareButton)

    // What takes the touch; the button's own object when unset.
    engine::Ref<engine::GameObject> ButtonObj;

    void init();
    void click(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override { init(); }
};
