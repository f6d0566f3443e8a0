/*
 * Runs the panel from set-up to the tap that leaves it. init hooks up the two buttons and sets
 * alpha to 0, and show later fills in the stage text and clear marks before starting the fade.
 * Both depend on the current stage id, which counts from 0. A tap takes the UI lock and then hands
 * over to the game controller, while SSUI and EndSSUI swap the two object groups around a
 * screenshot.
 */
#include "puzzle/PuzzleResultGroup.h"

#include "core/ScriptableManager.h"
#include "effects/CanvasGame.h"
#include "game/MainManager_Game.h"
#include "puzzle/PuzzleCanvas.h"
#include "save/Takeover.h"
#include "share/ShareButton.h"
#include "ui/UIManager_Game.h"
#include "ui/UISounds.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

int StageId() { return Takeover::instance ? Takeover::instance->CurrentStageId : 0; }

// A missing catalog counts as 0 stages; init then compares against -1 and hides the next button
// for any id from 0 up.
int StageCount() {
    const auto* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_Catalog_Puzzle);
    return catalog ? static_cast<int>(catalog->_PuzzleDataList.size()) : 0;
}

}  // namespace

void PuzzleResultGroup::init() {
    initCanvasGroup();
    buttonTrigger_Retry = AddClick(NextLevelButton.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<PuzzleResultGroup&>(p).clickNext(&d);
    });
    buttonTrigger_BackToTitle = AddClick(BackToTitleButton.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<PuzzleResultGroup&>(p).clickBackToTitle(&d);
    });
    if (m_ShareButton) m_ShareButton->GetGameObject().SetActive(true);
    for (auto& go : SSShowGroup) SetActive(go, false);
    SetActive(FirstClearObj, false);
    if (text_notice) text_notice->GetGameObject().SetActive(false);
    setCanvasAlpha(0);
    // After the last stage there is nothing to go on to.
    if (StageId() >= StageCount() - 1) SetActive(NextLevelButton, false);
}

void PuzzleResultGroup::show() {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    // bestscoreResult drives both marks. Without a controller or a canvas the marks are skipped
    // and the panel still fades in.
    if (controller && controller->bestscoreResult) {
        SetActive(UIManager_Game::Canvas() ? UIManager_Game::Canvas()->BestScoreObj : nullptr, true);
        SetActive(FirstClearObj, true);
    }
    if (LevelText) LevelText->text = puzzle_canvas::StageText(StageId());
    fadeIn(1.0f);
}

void PuzzleResultGroup::clickNext(engine::PointerEventData*) {
    if (UIManager_Game::Locked()) return;
    // Locking before the controller call makes a second tap, on this button or the other one, stop
    // at the check above. The lock is not released here.
    UIManager_Game::Lock();
    ui_sounds::SoftClick();
    if (MainManager_Game* controller = MainManager_Game::Instance.Get()) controller->NextStageScene_Puzzle();
}

void PuzzleResultGroup::clickBackToTitle(engine::PointerEventData*) {
    if (UIManager_Game::Locked()) return;
    UIManager_Game::Lock();
    ui_sounds::SoftClick();
    if (MainManager_Game* controller = MainManager_Game::Instance.Get()) controller->EndGameFromPause();
}

void PuzzleResultGroup::SSUI() {
    for (auto& go : SSHideGroup) SetActive(go, false);
    for (auto& go : SSShowGroup) SetActive(go, true);
}

void PuzzleResultGroup::EndSSUI() {
    for (auto& go : SSHideGroup) SetActive(go, true);
    for (auto& go : SSShowGroup) SetActive(go, false);
}

void PuzzleResultGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, NextLevelButton);
    ENGINE_FIELD(v, LevelText);
    ENGINE_FIELD(v, BackToTitleButton);
    ENGINE_FIELD(v, m_ShareButton);
    ENGINE_FIELD(v, SSHideGroup);
    ENGINE_FIELD(v, SSShowGroup);
    ENGINE_FIELD(v, FirstClearObj);
    ENGINE_FIELD(v, text_notice);
}
