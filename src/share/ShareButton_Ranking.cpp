/*
 * Turns a tap into a share of one of two ranking panels. The saved mode picks both the panel to
 * prepare and the matching share call, so the two must stay paired.
 */
#include "share/ShareButton_Ranking.h"

#include "game/SceneServices.h"
#include "ranking/RankingGroup.h"
#include "save/PlayerData.h"
#include "title/MainManager_Title.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

void ShareButton_Ranking::init() {
    initCanvasGroup();
    buttonTrigger = AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<ShareButton_Ranking&>(p).clickShare(&d);
    });
}

void ShareButton_Ranking::clickShare(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    CanvasTitle* canvas = UIManager_Title::Canvas();
    // The canvas is required too, because both branches below reach their panel through it.
    if (UIManager_Title::Locked() || !controller || !canvas) return;
    ui_sounds::SoftClick();
    UIManager_Title::Lock();
    const PlayerData* record = SceneServices::Record();
    // Mode 1 takes the quick ranking; another mode, or no record at all, falls to the other panel.
    if (record && record->SelectMode == 1) {
        if (canvas->m_RankingGroup_Quick) canvas->m_RankingGroup_Quick->SSUI();
        controller->Share_Ranking_Quick();
    } else {
        if (canvas->m_RankingGroup) canvas->m_RankingGroup->SSUI();
        controller->Share_Ranking();
    }
}

void ShareButton_Ranking::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
}
