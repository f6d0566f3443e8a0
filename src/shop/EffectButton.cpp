/*
 * Turns a tap on the title screen into a move to the effect shop.
 */
#include "shop/EffectButton.h"

#include "title/TitleTap.h"

void EffectButton::init() {
    initCanvasGroup();
    AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<EffectButton&>(p).clickShare(&d); });
}

void EffectButton::clickShare(engine::PointerEventData*) {
    // The move happens only when TakeTap yields a controller; otherwise the tap has no further
    // effect here.
    if (MainManager_Title* controller = title_input::TakeTap()) controller->ToEffect();
}

void EffectButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
}
