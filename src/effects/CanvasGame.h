// The game scene's canvas; its init prepares the canvas and every game panel beneath it.
#pragma once

#include <vector>

#include "ui/ExtendUI_Canvas.h"

class ClearText;
class ExtendUI_FadeGroup;
class GetCoinGroup;
class LimitBreakText;
class MedalUnlockGroup;
class PauseButtonGroup;
class PauseGroup;
class PuzzleEditGroup;
class PuzzleResultGroup;
class ResultGroup;
class ResultGroup_Quick;
class RetryPuzzleButton;
class RuleButton_Game;
class RuleGroup_Game;
class TimerTextGroup;
class TouchBulletGroup;
class TutorialMessageGroup;
class TypeText;
class UpgradeGroup;
class WideText_StageMain;

// Every panel is optional: a layout that leaves one out simply has no such panel.
class CanvasGame : public ExtendUI_Canvas {
    ENGINE_COMPONENT(CanvasGame)

    // The full-screen curtain.
    engine::Ref<ExtendUI_FadeGroup> m_FadeGroup;
    engine::Ref<TouchBulletGroup> m_TouchBulletGroup;
    engine::Ref<ClearText> m_ClearText;
    // The upgrade choice; built hidden, opened by nothing yet.
    engine::Ref<UpgradeGroup> m_UpgradeGroup;
    // The small level title line, typed out.
    engine::Ref<TypeText> m_StageTitleText;
    // The wide level banner.
    engine::Ref<WideText_StageMain> m_WideText_StageMain;
    engine::Ref<ResultGroup> m_ResultGroup;
    engine::Ref<PauseButtonGroup> m_PauseButtonGroup;
    engine::Ref<PauseGroup> m_PauseGroup;
    // The new-best mark.
    engine::Ref<engine::GameObject> BestScoreObj;
    engine::Ref<MedalUnlockGroup> m_MedalUnlockGroup;
    engine::Ref<GetCoinGroup> m_GetCoinGroup;
    engine::Ref<LimitBreakText> m_LimitBreakText;
    // The running timer of Quick mode.
    engine::Ref<TimerTextGroup> m_TimerTextGroup;
    engine::Ref<ResultGroup_Quick> m_ResultGroup_Quick;
    engine::Ref<PuzzleResultGroup> m_PuzzleResultGroup;
    engine::Ref<RetryPuzzleButton> m_RetryPuzzleButton;
    // The puzzle stage's welcome line ("Level 3"), typed out at a stage's first opening.
    engine::Ref<TypeText> m_PuzzleWelcomeText;
    // The stage editor's panel.
    engine::Ref<PuzzleEditGroup> m_PuzzleEditGroup;
    engine::Ref<RuleGroup_Game> m_RuleGroup;
    engine::Ref<RuleButton_Game> m_RuleButton;
    // The tutorial's messages and lesson panels, and one tap marker per shot button; only the tutorial's
    // canvas has them.
    engine::Ref<TutorialMessageGroup> m_TutorialMessageGroup;
    std::vector<engine::Ref<engine::GameObject>> TutorialTapObj;

    // Called by the game UI manager when it builds the canvas; every panel ends up initialised and hidden
    // except the curtain and the shot buttons (and the timer in Quick).
    virtual void init();

    void Reflect(engine::FieldVisitor& v) override;
};
