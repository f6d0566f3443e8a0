#include "title/ConfigButton.h"

#include "title/MainManager_Title.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

void ConfigButton::init() {
    initCanvasGroup();
    AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<ConfigButton&>(p).clickShare(&d); });
}

void ConfigButton::clickShare(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return;
    ui_sounds::Click();
    UIManager_Title::Lock();
    controller->ToConfig();
}

void ConfigButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
}
