/*
 * Closes the title's rules panel: a tap and the back key both end in click, which plays the sound
 * and calls BackRule.
 */
#include "title/RuleGroup.h"

#include "title/MainManager_Title.h"
#include "title/TitleInput.h"
#include "ui/UISounds.h"

void RuleGroup::init() {
    initCanvasGroup();
    AddClick(buttonObj ? buttonObj.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<RuleGroup&>(p).click(&d); });
}

void RuleGroup::click(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return;
    ui_sounds::SoftClick();
    controller->BackRule();
}

void RuleGroup::Update() {
    // Claims the press for this frame, so a panel that asks later in the frame cannot act on it
    // too.
    if (title_input::TakeBackKey(*this)) click(nullptr);
}

void RuleGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, buttonObj);
}
