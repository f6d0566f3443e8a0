/*
 * Wires the button's tap to the title controller, which opens the settings panel.
 */
#include "title/ConfigButton.h"

#include "title/TitleTap.h"

void ConfigButton::init() {
    initCanvasGroup();
    AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<ConfigButton&>(p).clickShare(&d); });
}

void ConfigButton::clickShare(engine::PointerEventData*) {
    // TakeTap() hands back the controller when the tap may act; on null the tap is dropped and
    // nothing opens.
    if (MainManager_Title* controller = title_input::TakeTap()) controller->ToConfig();
}

void ConfigButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
}
