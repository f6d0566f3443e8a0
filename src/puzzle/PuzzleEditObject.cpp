/*
 * Switches one field between editing and testing. Update waits for the panel's EditShotFlag, takes
 * the slider's budget and starts EventCol_Play, which saves the arrangement and lets the inherited
 * ShotTurn count the shots. When the budget is spent, EventLastShotCol judges the result, and
 * either outcome ends in Restore, which rebuilds the arrangement and returns to EventCol. EditFlag
 * is on while editing and ShotTurnFlag while turns are counted.
 */
#include "puzzle/PuzzleEditObject.h"

#include "audio/SoundManager.h"
#include "effects/PauseButtonGroup.h"
#include "game/MainManager_Game.h"
#include "game/TouchBulletGroup.h"
#include "puzzle/PuzzleCanvas.h"
#include "puzzle/PuzzleEditGroup.h"
#include "puzzle/RetryPuzzleButton.h"
#include "script/TypeText.h"
#include "ui/ExtendUI_FadeGroup.h"
#include "ui/UIManager_Game.h"

using puzzle_canvas::SetShown;

namespace {

void CallSE(SoundEnum key, int channel, float volume) {
    if (SoundManager* sound = SoundManager::Find()) sound->CallSE(key, channel, volume);
}

}  // namespace

// tutorialStart lets this run once; enabling the object again must not start a second EventCol.
void PuzzleEditObject::OnEnable() {
    if (tutorialStart) return;
    PuzzleEndFlag = false;
    ShotTurnFlag = false;
    tutorialStart = true;
    SetShown(&CanvasGame::m_TouchBulletGroup, false);
    Reset();
    StartSequence(EventCol());
    EditFlag = true;
}

void PuzzleEditObject::Reset() {
    if (MainManager_Game* controller = MainManager_Game::Instance.Get()) {
        controller->MaxShotCount = controller->EditShotCount;
        controller->CurrentShotCount = 0;
    }
}

engine::Sequence PuzzleEditObject::EventCol() {
    co_await engine::WaitForRealTime{0.1f};
    SetShown(&CanvasGame::m_FadeGroup, false);
    SetShown(&CanvasGame::m_PuzzleEditGroup, true);
    if (MainManager_Game* controller = MainManager_Game::Instance.Get()) {
        controller->EditTurnFlag = true;
        controller->EditShotFlag = false;
    }
    EditFlag = true;
    UIManager_Game::Unlock();
}

// The request is cleared as it is taken, so one press gives one test. Reset has to come before the
// sequence, because ShotTurn compares against the budget it copies.
void PuzzleEditObject::Update() {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (EditFlag && controller && controller->EditShotFlag) {
        controller->EditShotFlag = false;
        EditFlag = false;
        controller->EditTurnFlag = false;
        Reset();
        StartSequence(EventCol_Play());
    }
    if (ShotTurnFlag) ShotTurn();
}

// The snapshot is taken before input returns, so no shot can change the field first. ShotTurnFlag
// goes up last, which keeps ShotTurn idle until the test is ready.
engine::Sequence PuzzleEditObject::EventCol_Play() {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (!controller) co_return;
    controller->GetPuzzle();
    SetShown(&CanvasGame::m_PuzzleEditGroup, false);
    puzzle_canvas::SetShotButtonsShown(true);
    // The first turn runs as soon as shots are taken: a budget of 0 is judged at once.
    controller->TurnShotFlag = true;
    co_await engine::WaitForRealTime{0.25f};
    UIManager_Game::Unlock();
    ShotTurnFlag = true;
}

// Judges as a normal stage does but plays only its own short endings. StageClear_Puzzle is not
// called, so a test records no clear and pays no coins or medals.
engine::Sequence PuzzleEditObject::EventLastShotCol() {
    co_await engine::WaitForRealTime{1.25f};
    const bool cleared = Judge();
    SetShown(&CanvasGame::m_StageTitleText, false);
    puzzle_canvas::SetShotButtonsShown(false);
    if (cleared) {
        StartSequence(StageClearCol());
        SetShown(&CanvasGame::m_PauseButtonGroup, false);
        SetShown(&CanvasGame::m_RetryPuzzleButton, false);
    } else {
        StartSequence(GameoverCol());
    }
}

engine::Sequence PuzzleEditObject::StageClearCol() {
    CallSE(SoundEnum::SE_PuzzleClear, 19, 1.0f);
    co_await engine::WaitForRealTime{0.5f};
    Restore();
}

engine::Sequence PuzzleEditObject::GameoverCol() {
    CallSE(SoundEnum::SE_Hit_PlayerLine, 12, 0.6f);
    co_await engine::WaitForRealTime{0.25f};
    Restore();
}

// The reset has to come before the rebuild: a failed test leaves enemies standing, and they would
// otherwise double up with the restored ones.
void PuzzleEditObject::Restore() {
    SetShown(&CanvasGame::m_PuzzleEditGroup, true);
    puzzle_canvas::SetShotButtonsShown(false);
    if (MainManager_Game* controller = MainManager_Game::Instance.Get()) {
        controller->PuzzleReset();
        controller->RebuildingPuzzle();
    }
    StartSequence(EventCol());
}

void PuzzleEditObject::Reflect(engine::FieldVisitor& v) {
    PuzzleEventObject::Reflect(v);
    ENGINE_FIELD(v, EditFlag);
}
