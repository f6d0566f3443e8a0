#include "title/RuleButton.h"

#include "title/MainManager_Title.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

void RuleButton::init() {
    initCanvasGroup();
    AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<RuleButton&>(p).clickShare(&d); });
}

void RuleButton::clickShare(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return;
    ui_sounds::SoftClick();
    UIManager_Title::Lock();
    controller->ToRule();
}

void RuleButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
}
