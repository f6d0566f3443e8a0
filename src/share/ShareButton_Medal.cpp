/*
 * Turns a tap on the medal panel into a share. The panel is switched to its screenshot state
 * first, then the title manager starts the share.
 */
#include "share/ShareButton_Medal.h"

#include "progress/MedalGroup.h"
#include "title/TitleTap.h"

void ShareButton_Medal::init() {
    initCanvasGroup();
    AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<ShareButton_Medal&>(p).clickShare(&d);
    });
}

void ShareButton_Medal::clickShare(engine::PointerEventData*) {
    MainManager_Title* controller = title_input::TakeTap(ui_sounds::SoftClick);
    // Without a controller the tap ends here, before the panel is changed.
    if (!controller) return;
    if (CanvasTitle* canvas = UIManager_Title::Canvas(); canvas && canvas->m_MedalGroup) canvas->m_MedalGroup->SSUI_Medal();
    controller->Share();
}

void ShareButton_Medal::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
}
