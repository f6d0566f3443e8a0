#include "progress/MedalButton.h"

#include "title/MainManager_Title.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

void MedalButton::init() {
    initCanvasGroup();
    AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<MedalButton&>(p).clickShare(&d); });
}

void MedalButton::clickShare(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return;
    ui_sounds::Click();
    UIManager_Title::Lock();
    controller->ToMedal();
}

void MedalButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
}
