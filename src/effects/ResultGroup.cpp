/*
 * Fills and drives the result panel after a run. initButtons wires the clicks and hides the
 * optional parts, then show takes the figures from the run, the save record and the shot counts
 * and starts the fade. ShowCommon holds the part that the Quick panel uses too, and has to run
 * before fadeIn because it sets the alpha to 0. Each button handler tests the UI lock, takes it
 * and then passes the request to the game controller.
 */
#include "effects/ResultGroup.h"

#include <string>

#include "effects/CanvasGame.h"
#include "field/ZintraMaker.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "game/SceneServices.h"
#include "save/SaveManager.h"
#include "save/Takeover.h"
#include "ui/UIManager_Game.h"
#include "ui/UISounds.h"

namespace {

// Skips an empty reference, so a layout may leave out optional objects.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

std::string RateText() {
    const Takeover* carry = Takeover::instance.Get();
    // Without a shot there is no rate to work out, so zero shots give "0%" without calling
    // FormatRate; zero hits and a missing Takeover give the same text.
    if (!carry || carry->CurrentShotCount == 0 || carry->CurrentHitCount == 0) return "0%";
    return std::to_string(ZintraMaker::FormatRate(carry->CurrentShotCount, carry->CurrentHitCount)) + "%";
}


}  // namespace

void ResultGroup::initButtons() {
    initCanvasGroup();
    buttonTrigger_Retry = AddClick(RetryButton.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<ResultGroup&>(p).clickRetry(&d);
    });
    buttonTrigger_RetryLevel = AddClick(RetryLevelButton.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<ResultGroup&>(p).clickRetryLevel(&d);
    });
    buttonTrigger_BackToTitle = AddClick(BackToTitleButton.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<ResultGroup&>(p).clickBackToTitle(&d);
    });
    // This is the same state that EndSSUI leaves for SSShowGroup: hidden until a screenshot needs
    // it.
    for (auto& go : SSShowGroup) SetActive(go, false);
    SetActive(ClearTextObj, false);
    SetActive(bestscoreGroup, false);
    if (text_notice) text_notice->GetGameObject().SetActive(false);
}

void ResultGroup::init() { initButtons(); }

void ResultGroup::ShowCommon() {
    if (MainManager_Game* controller = MainManager_Game::Instance.Get(); controller && controller->bestscoreResult) {
        // The mark lives on the game canvas, outside this panel, and is only switched on here,
        // never off.
        if (CanvasGame* canvas = UIManager_Game::Canvas(); canvas && canvas->BestScoreObj) canvas->BestScoreObj->SetActive(true);
    }
    setCanvasAlpha(0);
    if (text_rate) text_rate->text = RateText();
    if (text_notice) {
        const SaveManager* save = SaveManager::Find();
        const bool failing = save && save->SaveFailing();
        if (failing) text_notice->text = SaveLoadNotice{SaveLoadNotice::Kind::NotSaved}.ShortMessage();
        // The line's visibility is set both ways, so a notice from an earlier showing disappears
        // once saving works again.
        text_notice->GetGameObject().SetActive(failing);
    }
}

void ResultGroup::show() {
    const GameManager* shots = GameManager::Find();
    // With no GameManager the run counts as not cleared, and the level texts below keep what they
    // had.
    const bool cleared = shots && shots->ClearFlag;
    ShowCommon();
    // The level the run reached, the one the retry-level button restarts; the best is kept as a count of
    // finished levels and says so.
    if (text && shots) text->text = "Level " + std::to_string(shots->CurrentLevel);
    SetActive(ClearTextObj, cleared);
    const PlayerData* record = SceneServices::Record();
    // A run that ends on level 7 shows "Level 7", while a stored best of 6 shows "6 cleared"; a
    // missing record shows "0 cleared".
    if (text_best) text_best->text = std::to_string(record ? record->BSLevel : 0) + " cleared";
    if (text_time) {
        const float played = Takeover::instance ? Takeover::instance->CurrentPlayTime : 0.0f;
        // The time goes through FormatTimeToInt first, so the text is built from that value and
        // not from the raw play time.
        text_time->text = ZintraMaker::FormatTime(static_cast<float>(ZintraMaker::FormatTimeToInt(played)));
    }
    if (text_retryLevel && shots) text_retryLevel->text = "Retry Level " + std::to_string(shots->CurrentLevel);
    fadeIn(1.0f);
}

void ResultGroup::clickRetry(engine::PointerEventData*) {
    if (UIManager_Game::Locked()) return;
    ui_sounds::SoftClick();
    // The lock is taken before the controller is called, so a second click on any of the three
    // buttons stops at the check above.
    UIManager_Game::Lock();
    if (MainManager_Game* controller = MainManager_Game::Instance.Get()) controller->ToRetry();
}

void ResultGroup::clickRetryLevel(engine::PointerEventData*) {
    if (UIManager_Game::Locked()) return;
    ui_sounds::SoftClick();
    UIManager_Game::Lock();
    if (MainManager_Game* controller = MainManager_Game::Instance.Get()) controller->ToRetryLevel();
}

void ResultGroup::clickBackToTitle(engine::PointerEventData*) {
    if (UIManager_Game::Locked()) return;
    UIManager_Game::Lock();
    ui_sounds::SoftClick();
    // Leaving from here uses the same controller call as the end button of the pause panel.
    if (MainManager_Game* controller = MainManager_Game::Instance.Get()) controller->EndGameFromPause();
}

void ResultGroup::SSUI() {
    for (auto& go : SSHideGroup) SetActive(go, false);
    for (auto& go : SSShowGroup) SetActive(go, true);
}

// Undoes SSUI by setting fixed states, not by restoring earlier ones: an object in SSHideGroup
// that was hidden before the screenshot comes out visible. Only objects that belong on the visible
// panel should be listed there.
void ResultGroup::EndSSUI() {
    for (auto& go : SSHideGroup) SetActive(go, true);
    for (auto& go : SSShowGroup) SetActive(go, false);
}

void ResultGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, RetryButton);
    ENGINE_FIELD(v, text);
    ENGINE_FIELD(v, text_best);
    ENGINE_FIELD(v, RetryLevelButton);
    ENGINE_FIELD(v, BackToTitleButton);
    ENGINE_FIELD(v, text_rate);
    ENGINE_FIELD(v, text_time);
    ENGINE_FIELD(v, SSHideGroup);
    ENGINE_FIELD(v, SSShowGroup);
    ENGINE_FIELD(v, ClearTextObj);
    ENGINE_FIELD(v, bestscoreGroup);
    ENGINE_FIELD(v, text_notice);
    ENGINE_FIELD(v, text_retryLevel);
}
