#include "shop/EffectButton.h"

#include "title/MainManager_Title.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

void EffectButton::init() {
    initCanvasGroup();
    AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<EffectButton&>(p).clickShare(&d); });
}

void EffectButton::clickShare(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return;
    ui_sounds::Click();
    UIManager_Title::Lock();
    controller->ToEffect();
}

void EffectButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
}
