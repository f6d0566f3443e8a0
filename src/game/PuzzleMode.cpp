/*
 * Passes the start and the end of a puzzle stage to the scene controller's puzzle routines, and
 * brings the stage title and pause button back when play resumes.
 */
#include "game/PuzzleMode.h"

#include "effects/CanvasGame.h"
#include "effects/PauseButtonGroup.h"
#include "game/MainManager_Game.h"
#include "script/TypeText.h"

void PuzzleMode::Launch() { controller_.initGame_Puzzle(); }

// Has no step to wait for, so the sequence ends as soon as it is run.
engine::Sequence PuzzleMode::StageStartCol() { co_return; }

engine::Sequence PuzzleMode::GameoverCol() { return controller_.GameoverCol_Puzzle(); }

void PuzzleMode::Resumed() {
    CanvasGame* canvas = MainManager_Game::Canvas();
    if (!canvas) return;
    if (canvas->m_StageTitleText) canvas->m_StageTitleText->GetGameObject().SetActive(true);
    // A stage may be paused as often as the player likes.
    if (canvas->m_PauseButtonGroup) canvas->m_PauseButtonGroup->GetGameObject().SetActive(true);
}
