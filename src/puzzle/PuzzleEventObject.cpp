/*
 * Plays one puzzle stage from its opening to the verdict. Enabling the object sets the shot budget
 * and starts EventCol, which lifts the curtain, places the enemies from the markers and opens
 * input. From then on Update calls ShotTurn, which reacts whenever the controller's TurnShotFlag
 * is raised, until the budget is spent and EventLastShotCol hands the result to the controller.
 * PuzzleEditObject reuses the turn counting and Judge with its own opening and endings.
 */
#include "puzzle/PuzzleEventObject.h"

#include "audio/SoundManager.h"
#include "core/ObjectPool.h"
#include "core/ScriptableManager.h"
#include "effects/PauseButtonGroup.h"
#include "engine/core/Log.h"
#include "game/GameManager.h"
#include "game/KeyboardPlay.h"
#include "game/MainManager_Game.h"
#include "game/TouchBulletGroup.h"
#include "puzzle/PuzzleCanvas.h"
#include "puzzle/PuzzleMarker.h"
#include "puzzle/RetryPuzzleButton.h"
#include "save/Takeover.h"
#include "script/TypeText.h"
#include "script/WideText_StageMain.h"
#include "title/RuleButton_Game.h"
#include "ui/ExtendUI_FadeGroup.h"
#include "ui/UIManager_Game.h"

using puzzle_canvas::Panel;
using puzzle_canvas::SetShown;

namespace {

int StageId() { return Takeover::instance ? Takeover::instance->CurrentStageId : 0; }

void HideCurtain() { SetShown(&CanvasGame::m_FadeGroup, false); }

}  // namespace

// tutorialStart makes the opening run once, even if the object is disabled and enabled again. The
// budget is handed to the controller here, before any turn can be counted.
void PuzzleEventObject::OnEnable() {
    if (tutorialStart) return;
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    PuzzleEndFlag = false;
    ShotTurnFlag = false;
    if (controller) {
        controller->MaxShotCount = MaxShotCount;
        controller->CurrentShotCount = 0;
    }
    tutorialStart = true;
    SetShown(&CanvasGame::m_TouchBulletGroup, false);
    StartSequence(EventCol());
}

// The opening, with input locked throughout. A retry takes about 1.5 seconds before the enemies
// appear; a first visit shows the welcome text and takes about 5.25.
engine::Sequence PuzzleEventObject::EventCol() {
    UIManager_Game::Lock();
    co_await engine::WaitForRealTime{1.0f};
    if (auto* curtain = Panel(&CanvasGame::m_FadeGroup)) curtain->fadeOut(0.5f);
    const std::string stageText = puzzle_canvas::StageText(StageId());
    if (Takeover::instance && Takeover::instance->PuzzleRetryFlag) {
        // Another attempt at the same stage: the short opening.
        co_await engine::WaitForRealTime{0.5f};
        // The flag is used up here, so only the opening right after a retry is short.
        if (Takeover::instance) Takeover::instance->PuzzleRetryFlag = false;
        HideCurtain();
    } else {
        co_await engine::WaitForRealTime{2.0f};
        if (TypeText* welcome = Panel(&CanvasGame::m_PuzzleWelcomeText)) {
            welcome->GetGameObject().SetActive(true);
            welcome->SetText(stageText);
            welcome->Show();
        }
        HideCurtain();
        co_await engine::WaitForRealTime{1.5f};
        if (TypeText* welcome = Panel(&CanvasGame::m_PuzzleWelcomeText)) welcome->hide(0.5f);
        co_await engine::WaitForRealTime{0.75f};
        SetShown(&CanvasGame::m_PuzzleWelcomeText, false);
    }
    // Fetched after the waits, not before, so that it is the controller of this moment. Without
    // one the opening stops here, before any enemy is placed.
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (!controller) co_return;
    controller->ShowLevelTitle(StageId() + 1);
    SetShown(&CanvasGame::m_PauseButtonGroup, true);
    SetPuzzle();
    if (SoundManager* sound = SoundManager::Find()) sound->CallSE(SoundEnum::SE_Summon, 14, 0.9f);
    controller->GameStart_PuzzleSet();
    puzzle_canvas::SetShotButtonsShown(true);
    SetShown(&CanvasGame::m_RetryPuzzleButton, true);
    SetShown(&CanvasGame::m_RuleButton, true);
    // A turn flag left raised would make ShotTurn handle a turn nobody took, so it is cleared
    // before ShotTurnFlag lets turns count.
    controller->TurnShotFlag = false;
    UIManager_Game::Unlock();
    ShotTurnFlag = true;
}

// Puts an enemy where each usable marker stands. Children without a marker, and kinds the catalog
// has no template for, are skipped and add no column.
void PuzzleEventObject::SetPuzzle() {
    const auto* enemies = ScriptableManager::CatalogOf(&ScriptableManager::_EnemyObjCatalog);
    if (!PuzzleObject || !enemies) {
        engine::Log::Warning("PuzzleEventObject: no markers or no enemy catalog; the stage stays empty");
        return;
    }
    std::vector<float> columns;
    for (engine::Transform* child : PuzzleObject->GetTransform().Children()) {
        const PuzzleMarker* marker = child->GetGameObject().GetComponent<PuzzleMarker>();
        if (!marker) continue;
        // The marker's type is used directly as an index from 0, unlike EnemyId, which starts at
        // 1. A negative type turns into a huge number here and fails the range test.
        const auto kind = static_cast<std::size_t>(marker->_Type);
        if (kind >= enemies->_EnemyObjList_Puzzle.size() || !enemies->_EnemyObjList_Puzzle[kind]) continue;
        ObjectPool::instance().GetGameObject(*enemies->_EnemyObjList_Puzzle[kind], child->Position(),
                                             engine::Quaternion::Identity());
        columns.push_back(child->Position().x);
    }
    // The keyboard's lanes are the stage's columns, also once their enemies are gone.
    KeyboardPlay::Of(GetWorld()).SetPuzzleColumns(std::move(columns));
}

void PuzzleEventObject::Update() {
    if (ShotTurnFlag) ShotTurn();
}

// Runs each frame but acts only when TurnShotFlag is up. With a budget of 3, turns ending at
// counts 1 and 2 clear the flag and free input; at 3 the buttons go and the verdict starts.
void PuzzleEventObject::ShotTurn() {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (!controller || !controller->TurnShotFlag) return;
    if (controller->CurrentShotCount >= controller->MaxShotCount) {
        puzzle_canvas::SetShotButtonsShown(false);
        SetShown(&CanvasGame::m_RuleButton, false);
        // Lowered before the sequence starts; TurnShotFlag is still up, so the next Update would
        // otherwise start a second verdict.
        ShotTurnFlag = false;
        StartSequence(EventLastShotCol());
        return;
    }
    controller->TurnShotFlag = false;
    UIManager_Game::Unlock();
}

// An empty field wins even when the last shot was needed for it. With enemies left and the budget
// spent the result is a loss; with shots still left the earlier result stands.
bool PuzzleEventObject::Judge() {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    const GameManager* shots = GameManager::Find();
    if (!controller) return false;
    // Only the count at the end of the wait decides: an enemy that died during it is gone.
    if (shots && shots->EnemyCount == 0) controller->PuzzleResult = true;
    else if (controller->CurrentShotCount >= controller->MaxShotCount) controller->PuzzleResult = false;
    return controller->PuzzleResult;
}

engine::Sequence PuzzleEventObject::EventLastShotCol() {
    // Gives the last shot time to land before the enemies are counted.
    co_await engine::WaitForRealTime{1.25f};
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (!controller) co_return;
    const bool cleared = Judge();
    SetShown(&CanvasGame::m_StageTitleText, false);
    puzzle_canvas::SetShotButtonsShown(false);
    // The controller takes over from here: a clear goes on to the save, the medals and the result
    // panel.
    if (cleared) controller->StageClear_Puzzle();
    else controller->Gameover();
    SetShown(&CanvasGame::m_PauseButtonGroup, false);
    SetShown(&CanvasGame::m_RetryPuzzleButton, false);
}

engine::Sequence PuzzleEventObject::StageStartCol() {
    const std::string stageText = puzzle_canvas::StageText(StageId());
    if (WideText_StageMain* banner = Panel(&CanvasGame::m_WideText_StageMain)) {
        banner->SetText(stageText);
        banner->GetGameObject().SetActive(true);
        banner->Show();
    }
    co_await engine::WaitForRealTime{1.0f};
    if (auto* curtain = Panel(&CanvasGame::m_FadeGroup)) curtain->fadeOut(0.5f);
    UIManager_Game::Unlock();
    co_await engine::WaitForRealTime{2.0f};
    HideCurtain();
    if (MainManager_Game* controller = MainManager_Game::Instance.Get()) controller->ShowLevelTitle(StageId() + 1);
    co_await engine::WaitForRealTime{1.5f};
    SetShown(&CanvasGame::m_PauseButtonGroup, true);
}

void PuzzleEventObject::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, tutorialStart);
    ENGINE_FIELD(v, PuzzleObject);
    ENGINE_FIELD(v, MaxShotCount);
    ENGINE_FIELD(v, PuzzleEndFlag);
    ENGINE_FIELD(v, ShotTurnFlag);
}
