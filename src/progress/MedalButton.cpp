/*
 * Makes a click on the linked object, or on its own object when none is linked, open the medal
 * panel; when TakeTap gives no controller, the tap does nothing.
 */
#include "progress/MedalButton.h"

#include "title/TitleTap.h"

void MedalButton::init() {
    initCanvasGroup();
    AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<MedalButton&>(p).clickShare(&d); });
}

void MedalButton::clickShare(engine::PointerEventData*) {
    if (MainManager_Title* controller = title_input::TakeTap()) controller->ToMedal();
}

void MedalButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
}
