/*
 * Sends a tap on the title's rules button through TakeTap, which plays the soft click and locks
 * the title, before the controller is asked for the rules.
 */
#include "title/RuleButton.h"

#include "title/TitleTap.h"

void RuleButton::init() {
    initCanvasGroup();
    AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<RuleButton&>(p).clickShare(&d); });
}

void RuleButton::clickShare(engine::PointerEventData*) {
    if (MainManager_Title* controller = title_input::TakeTap(ui_sounds::SoftClick)) controller->ToRule();
}

void RuleButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
}
