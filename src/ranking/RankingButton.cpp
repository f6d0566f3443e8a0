/*
 * Passes a touch on the title's ranking button to MainManager_Title, which opens the panel, and
 * locks the title's UI first.
 */
#include "ranking/RankingButton.h"

#include "game/SceneServices.h"
#include "save/PlayerData.h"
#include "title/MainManager_Title.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

void RankingButton::init() {
    initCanvasGroup();
    // The lambda captures nothing; it gets the panel as an argument and casts it back to this
    // class.
    buttonTrigger = AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<RankingButton&>(p).clickShare(&d);
    });
}

void RankingButton::clickShare(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return;
    ui_sounds::SoftClick();
    // Locked before the panel opens, so a second touch stops at the test above.
    UIManager_Title::Lock();
    const PlayerData* record = SceneServices::Record();
    if (record && record->SelectMode == 1) controller->ToRanking_Quick();
    else controller->ToRanking();
}

void RankingButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
}
