/*
 * Decides what Arcade does at set points of a run and leaves most of the work to the controller.
 * The one real choice comes at a level's end: go on to the next level or clear the stage.
 */
#include "game/ArcadeMode.h"

#include "effects/CanvasGame.h"
#include "effects/ResultGroup.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "script/TypeText.h"

void ArcadeMode::Begin() { controller_.StartTitleBgm(); }

engine::Sequence ArcadeMode::StageStartCol() { return controller_.StageStartCol(); }

void ArcadeMode::LevelEnd() {
    const GameManager* shots = GameManager::Find();
    // With 10 levels, finishing level 9 moves on and finishing level 10 clears; a missing shot
    // manager also leads to the clear.
    if (shots && static_cast<std::size_t>(shots->CurrentLevel) < MainManager_Game::ArcadeLevelCount()) controller_.NextLevel();
    else controller_.StageClear();
}

void ArcadeMode::RecordRunEnd() {
    controller_.RunLostEffects();
    controller_.BSSave();
    // No coins here: Arcade pays them per finished level.
    controller_.MedalCheck();
}

engine::Sequence ArcadeMode::GameoverCol() { return controller_.GameoverCol(); }

ResultGroup* ArcadeMode::ResultPanel() const {
    CanvasGame* canvas = MainManager_Game::Canvas();
    return canvas ? canvas->m_ResultGroup.Get() : nullptr;
}

void ArcadeMode::AfterGameover() { controller_.OfferReview(); }

void ArcadeMode::Resumed() {
    CanvasGame* canvas = MainManager_Game::Canvas();
    if (canvas && canvas->m_StageTitleText) canvas->m_StageTitleText->GetGameObject().SetActive(true);
}
