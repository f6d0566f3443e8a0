/*
 * Brings the game canvas to its opening state and hands its panel references to the field visitor.
 * The canvas itself is set up first, then the panels one after another, each with the visibility
 * it starts with. The level caption depends on Takeover and the timer's visibility on
 * MainManager_Game; both are read once, during init, so they must hold their final values before
 * it runs.
 */
#include "effects/CanvasGame.h"

#include <string>

#include "effects/ClearText.h"
#include "effects/LimitBreakText.h"
#include "effects/PauseButtonGroup.h"
#include "effects/PauseGroup.h"
#include "effects/ResultGroup_Quick.h"
#include "effects/TimerTextGroup.h"
#include "game/MainManager_Game.h"
#include "game/TouchBulletGroup.h"
#include "progress/GetCoinGroup.h"
#include "progress/MedalUnlockGroup.h"
#include "progress/UpgradeGroup.h"
#include "puzzle/PuzzleEditGroup.h"
#include "puzzle/PuzzleResultGroup.h"
#include "puzzle/RetryPuzzleButton.h"
#include "save/Takeover.h"
#include "script/TypeText.h"
#include "script/WideText_StageMain.h"
#include "title/RuleButton_Game.h"
#include "title/RuleGroup_Game.h"
#include "tutorial/TutorialMessageGroup.h"
#include "ui/ExtendUI_FadeGroup.h"
#include "ui/PanelSetup.h"

using panel_setup::Prepare;
using panel_setup::SetShown;

void CanvasGame::init() {
    initCanvas();
    // The curtain is initialised through its canvas-group call and then shown, so the scene starts
    // out covered.
    if (m_FadeGroup) {
        m_FadeGroup->initCanvasGroup();
        SetShown(m_FadeGroup, true);
    }
    Prepare(m_TouchBulletGroup, true);
    Prepare(m_ClearText, false);
    Prepare(m_UpgradeGroup, false);

    // Without a Takeover the caption falls back to level 1. A StartLevelId of 3 puts "Level 3" in
    // both the small title and the wide banner.
    const int startLevel = Takeover::instance ? Takeover::instance->StartLevelId : 1;
    const std::string levelText = "Level " + std::to_string(startLevel);
    if (m_StageTitleText) {
        m_StageTitleText->SetText(levelText);
        SetShown(m_StageTitleText, false);
    }
    if (m_WideText_StageMain) {
        m_WideText_StageMain->init();
        m_WideText_StageMain->SetText(levelText);
        SetShown(m_WideText_StageMain, false);
    }

    Prepare(m_ResultGroup, false);
    Prepare(m_PauseButtonGroup, false);
    Prepare(m_PauseGroup, false);

    SetShown(BestScoreObj, false);
    Prepare(m_MedalUnlockGroup, false);
    Prepare(m_GetCoinGroup, false);
    Prepare(m_LimitBreakText, false);

    // A missing controller counts as not Quick: the && stops before the null pointer is read, and
    // the timer starts hidden.
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    Prepare(m_TimerTextGroup, controller && controller->CURRENT_GAME_TYPE == GAME_TYPE::Quick);

    Prepare(m_ResultGroup_Quick, false);
    Prepare(m_RetryPuzzleButton, false);
    Prepare(m_PuzzleResultGroup, false);
    SetShown(m_PuzzleWelcomeText, false);
    Prepare(m_PuzzleEditGroup, false);
    Prepare(m_RuleGroup, false);
    Prepare(m_RuleButton, false);
    Prepare(m_TutorialMessageGroup, false);
    // An empty list, as on a canvas without the tutorial, makes this loop do nothing.
    for (const engine::Ref<engine::GameObject>& hint : TutorialTapObj) SetShown(hint, false);
}

void CanvasGame::Reflect(engine::FieldVisitor& v) {
    // The base class's fields are visited first; without this call the visitor would never see
    // them.
    ExtendUI_Canvas::Reflect(v);
    ENGINE_FIELD(v, m_FadeGroup);
    ENGINE_FIELD(v, m_TouchBulletGroup);
    ENGINE_FIELD(v, m_ClearText);
    ENGINE_FIELD(v, m_UpgradeGroup);
    ENGINE_FIELD(v, m_StageTitleText);
    ENGINE_FIELD(v, m_WideText_StageMain);
    ENGINE_FIELD(v, m_ResultGroup);
    ENGINE_FIELD(v, m_PauseButtonGroup);
    ENGINE_FIELD(v, m_PauseGroup);
    ENGINE_FIELD(v, BestScoreObj);
    ENGINE_FIELD(v, m_MedalUnlockGroup);
    ENGINE_FIELD(v, m_GetCoinGroup);
    ENGINE_FIELD(v, m_LimitBreakText);
    ENGINE_FIELD(v, m_TimerTextGroup);
    ENGINE_FIELD(v, m_ResultGroup_Quick);
    ENGINE_FIELD(v, m_PuzzleResultGroup);
    ENGINE_FIELD(v, m_RetryPuzzleButton);
    ENGINE_FIELD(v, m_PuzzleWelcomeText);
    ENGINE_FIELD(v, m_PuzzleEditGroup);
    ENGINE_FIELD(v, m_RuleGroup);
    ENGINE_FIELD(v, m_RuleButton);
    ENGINE_FIELD(v, m_TutorialMessageGroup);
    ENGINE_FIELD(v, TutorialTapObj);
}
