/*
 * Turns a tap on the stage list into a share, in a fixed order: check, lock, prepare the list,
 * start.
 */
#include "share/ShareButton_PS.h"

#include "title/CanvasTitle.h"
#include "title/MainManager_Title.h"
#include "title/PuzzleGroup.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

void ShareButton_PS::init() {
    initCanvasGroup();
    AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<ShareButton_PS&>(p).clickShare(&d);
    });
}

void ShareButton_PS::clickShare(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    // Tested before anything changes, so a dropped tap makes no sound and leaves the lock as it
    // was.
    if (UIManager_Title::Locked() || !controller) return;
    ui_sounds::SoftClick();
    UIManager_Title::Lock();
    // The list must be in its screenshot state before the share starts, since the capture takes
    // what is drawn.
    if (CanvasTitle* canvas = UIManager_Title::Canvas(); canvas && canvas->m_PuzzleGroup) canvas->m_PuzzleGroup->SSUI_PS();
    controller->Share_PS();
}

void ShareButton_PS::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
}
