/*
 * Runs the start screen: a tap goes to the puzzle selection or straight into the game, depending
 * on the stored mode, and the back key brings up the quit dialog. Both paths go through the title
 * controller and do nothing without it.
 */
#include "title/StartLogoGroup.h"

#include "game/SceneServices.h"
#include "save/PlayerData.h"
#include "title/BlinkingText_TapToStart.h"
#include "title/CanvasTitle.h"
#include "title/EndGameGroup.h"
#include "title/TitleNoticeGroup.h"
#include "title/MainManager_Title.h"
#include "title/TitleInput.h"

void StartLogoGroup::init() {
    initCanvasGroup();
    buttonTrigger = AddClick(TapToStartObj ? TapToStartObj.Get() : &GetGameObject(),
                             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<StartLogoGroup&>(p).click(&d); });
    if (m_TapToStart) {
        m_TapToStart->init();
        m_TapToStart->Show();
    }
}

void StartLogoGroup::click(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return;
    const PlayerData* record = SceneServices::Record();
    // Without a record the tap starts the game, just as for a mode other than 2.
    if (record && record->SelectMode == 2) {
        controller->ToPuzzleSelect();
        return;
    }
    controller->ToGame();
    // The puzzle branch has already returned, so only a game start locks this group.
    lockUI();
}

void StartLogoGroup::Update() {
    // The quit dialog takes no back key, and a notice over the start screen takes it first.
    const CanvasTitle* canvas = UIManager_Title::Canvas();
    const auto shown = [](const auto& panel) { return panel && panel->GetGameObject().ActiveSelf(); };
    // Leaving before TakeBackKey keeps the press unclaimed, so an open notice can still take it in
    // this frame.
    if (canvas && (shown(canvas->m_EndGameGroup) || shown(canvas->m_NoticeGroup))) return;
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    // The controller is tested first so that a press is not used up when nothing can answer it.
    if (controller && title_input::TakeBackKey(*this)) controller->ShowEndGame();
}

void StartLogoGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, TapToStartObj);
    ENGINE_FIELD(v, m_TapToStart);
}
