// The puzzle operations of the game scene controller: start-up, stage creation, the clear and its
// rewards, retry, the way to the next stage, and what the editor asks of the field.
#include <algorithm>

#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "core/ObjectPool.h"
#include "core/ScriptableManager.h"
#include "effects/ClearEffectEmitter.h"
#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "field/BaseEnemy.h"
#include "game/GameManager.h"
#include "game/KeyboardPlay.h"
#include "game/MainManager_Game.h"
#include "game/SceneServices.h"
#include "progress/GetCoinGroup.h"
#include "progress/MedalUnlockGroup.h"
#include "puzzle/PuzzleCanvas.h"
#include "puzzle/PuzzleResultGroup.h"
#include "save/PlayerData.h"
#include "save/Takeover.h"
#include "ui/ExtendUI_FadeGroup.h"
#include "ui/UIManager_Game.h"

using puzzle_canvas::Panel;
using puzzle_canvas::SetShown;
using SceneServices::FadeMusic;
using SceneServices::PlaySE;
using SceneServices::Record;
using SceneServices::SaveRecord;
using SceneServices::Shots;

namespace {

// The catalog entry of a zero-based stage id, or null when the catalog is absent or the id lies
// outside it. The negative test has to come before the cast, since -1 as a size_t would be a huge
// index.
const PuzzleData* StageData(int stageId) {
    const auto* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_Catalog_Puzzle);
    if (!catalog || stageId < 0 || static_cast<std::size_t>(stageId) >= catalog->_PuzzleDataList.size()) return nullptr;
    return &catalog->_PuzzleDataList[static_cast<std::size_t>(stageId)];
}

// The enemy template of a 1-based puzzle kind, or null.
const engine::GameObject* PuzzleEnemyTemplate(int id) {
    // Ids start at 1 while the list starts at 0: with five templates, ids 1 to 5 read entries 0 to
    // 4, and 0 or 6 gives null.
    const auto* enemies = ScriptableManager::CatalogOf(&ScriptableManager::_EnemyObjCatalog);
    if (!enemies || id < 1 || static_cast<std::size_t>(id) > enemies->_EnemyObjList_Puzzle.size()) return nullptr;
    return enemies->_EnemyObjList_Puzzle[static_cast<std::size_t>(id - 1)].Get();
}

// Calls `visit` for tagged objects that carry a BaseEnemy, whatever their `live` state, so a
// visitor that wants only enemies in play has to test `live` itself.
template <class Visit>
void ForEachEnemy(Visit visit) {
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Enemy"))
        if (BaseEnemy* enemy = go->GetComponent<BaseEnemy>()) visit(*enemy);
}

}  // namespace

// Resets what the last stage left behind, then hands over to GameStart_Puzzle. GameGetCoin has to
// return to 0 here: Save_Puzzle leaves it alone on a repeat clear, and StageClearCol_Puzzle opens
// the coin panel for any other value.
void MainManager_Game::initGame_Puzzle() {
    CURRENT_GAME_STATUS = GAME_STATUS::Begin;
    // Only a start from the title resets the play time; a retry or the next stage carries it on.
    puzzleFreshRun_ = m_Takeover && m_Takeover->CurrentPlayTime == 0;
    CreateManagers();
    GameGetCoin = 0;
    TurnShotFlag = false;
    StartLevel_Coin = m_Takeover ? m_Takeover->StartLevelId : 1;
    if (m_Takeover) m_Takeover->AdsCount += 1;
    // The takeover remembers which music is on, so a retry or the next stage keeps the puzzle
    // music running without a fade. Otherwise the change runs as its own sequence beside the
    // stage's opening.
    if (!m_Takeover || m_Takeover->TakeoverSoundEnum != SoundEnum::BGM_Puzzle) StartSequence(ChangeBGM_Puzzle());
    GameStart_Puzzle();
}

// Creates the object that runs the field: the editor template when EditFlag is set, otherwise the
// PuzzleObj of the current stage. The lock taken here is held through the opening; the EventCol of
// PuzzleEventObject or PuzzleEditObject releases it.
void MainManager_Game::GameStart_Puzzle() {
    engine::Time::SetTimeScale(1);
    UIManager_Game::Lock();
    CURRENT_GAME_STATUS = GAME_STATUS::Active;
    if (EditFlag) {
        // An empty list drops the keyboard's columns; in the editor, GetPuzzle supplies them when
        // a test starts.
        KeyboardPlay::Of(GetWorld()).SetPuzzleColumns({});
        if (PuzzleEditObj) PuzzleEventObj = &engine::Instantiate(*PuzzleEditObj);
        else engine::Log::Error("MainManager_Game: the editor scene has no editor template");
        return;
    }
    const int stage = m_Takeover ? m_Takeover->CurrentStageId : 0;
    const PuzzleData* data = StageData(stage);
    if (!data || !data->PuzzleObj) {
        // Nothing to play: back to the title rather than a locked, empty field.
        engine::Log::Error("MainManager_Game: puzzle stage " + std::to_string(stage) + " is not in the catalog");
        EndGameFromPause();
        return;
    }
    PuzzleEventObj = &engine::Instantiate(*data->PuzzleObj);
}

// Called by PuzzleEventObject::EventCol once the enemies have been placed. Clearing
// puzzleFreshRun_ after the save makes a run count once, however many stages or retries follow.
void MainManager_Game::GameStart_PuzzleSet() {
    if (puzzleFreshRun_) PlayCountSave();
    puzzleFreshRun_ = false;
    engine::Time::SetTimeScale(1);
    CURRENT_GAME_STATUS = GAME_STATUS::Active;
}

// Starts the music at once, where ChangeBGM_Puzzle fades the old track first. Both note the track
// in the takeover, which is what later checks go by.
void MainManager_Game::StartBGM_Puzzle() {
    if (m_Takeover && m_Takeover->TakeoverSoundEnum == SoundEnum::BGM_Puzzle) return;
    PlaySE(SoundEnum::BGM_Puzzle);
    if (m_Takeover) m_Takeover->TakeoverSoundEnum = SoundEnum::BGM_Puzzle;
}

// The wait outlasts the 0.5 second fade by 0.1, so the old track is gone before the new one
// starts.
engine::Sequence MainManager_Game::ChangeBGM_Puzzle() {
    FadeMusic(0.5f);
    co_await engine::WaitForRealTime{0.6f};
    PlaySE(SoundEnum::BGM_Puzzle);
    if (m_Takeover) m_Takeover->TakeoverSoundEnum = SoundEnum::BGM_Puzzle;
}

// Save_Puzzle and MedalCheck_Puzzle change the record in memory, so SaveRecord has to follow both
// for the clear, the coins and the medals to be in the same save. The save comes before the clear
// sequence, so it does not depend on that sequence reaching its end.
void MainManager_Game::StageClear_Puzzle() {
    if (GameManager* shots = Shots()) shots->ClearFlag = true;
    CURRENT_GAME_STATUS = GAME_STATUS::StageClear;
    UIManager_Game::Lock();
    if (UIManager_Game* ui = UIManager_Game::Find()) ui->CurrentUIStatus = UIStatus_Game::StageClearMessage;
    Save_Puzzle();
    MedalCheck_Puzzle();
    SaveRecord();
    StartSequence(StageClearCol_Puzzle());
}

// Pays the reward of a first clear. A nonzero slot means the stage was cleared before: no coins,
// and bestscoreResult stays false. Without a slot for the stage nothing is marked or paid, only a
// warning is logged.
void MainManager_Game::Save_Puzzle() {
    bestscoreResult = false;
    PlayerData* record = Record();
    const int stage = m_Takeover ? m_Takeover->CurrentStageId : 0;
    if (!record || stage < 0 || static_cast<std::size_t>(stage) >= record->PuzzleClearArray.size()) {
        engine::Log::Warning("MainManager_Game: the record has no clear slot for puzzle stage " + std::to_string(stage));
        return;
    }
    std::int32_t& cleared = record->PuzzleClearArray[static_cast<std::size_t>(stage)];
    if (cleared != 0) return;
    cleared = 1;
    const PuzzleData* data = StageData(stage);
    GameGetCoin = data ? data->FirstGetCoin : 0;
    AddCoin(GameGetCoin);
    bestscoreResult = true;
}

// Unlocks the medals tied to the stage just cleared. Stage id 9 gives stageNumber 10, which
// matches puzzle medals whose Count is exactly 10; clearing stage 12 does not hand out the medal
// for 10.
void MainManager_Game::MedalCheck_Puzzle() {
    unlockMedal = false;
    PlayerData* record = Record();
    const auto* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_MedalDataCatalog);
    if (!record || !catalog) return;
    const int stageNumber = (m_Takeover ? m_Takeover->CurrentStageId : 0) + 1;
    // A medal and its record slot share an index. Stopping at the shorter list keeps both reads in
    // range: 20 medals against 15 slots checks the first 15.
    for (std::size_t i = 0; i < catalog->_MedalDataList.size() && i < record->MedalArray.size(); ++i) {
        const MedalData& medal = catalog->_MedalDataList[i];
        if (record->MedalArray[i] != 0 || medal._Mode != MedalData::MedalMode::Puzzle ||
            medal._MedalType != MedalData::MedalType::FinalClearCount || medal.Count != stageNumber)
            continue;
        record->MedalArray[i] = 1;
        engine::Journal::Event("medal unlocked", {{"slot", static_cast<int>(i)}, {"name", medal.MedalName}});
        // The loop goes on after a match, so several medals can unlock with one clear;
        // unlockedMedals_ gathers their slots.
        unlockMedal = true;
        unlockedMedals_.push_back(static_cast<int>(i));
    }
}

engine::Sequence MainManager_Game::StageClearCol_Puzzle() {
    co_await engine::WaitForRealTime{0.25f};
    engine::Ref<engine::GameObject> banner;
    if (ClearPuzzleObj) banner = &engine::Instantiate(*ClearPuzzleObj, {0, -2, 0}, engine::Quaternion::Identity());
    PlaySE(SoundEnum::SE_PuzzleClear);
    co_await engine::WaitForRealTime{1.0f};
    if (GameManager* shots = Shots(); shots && shots->_ClearEffectEmitter) shots->_ClearEffectEmitter->ShowClearEffect();
    // The banner has had its second; it would show through the result panel.
    if (banner) banner->SetActive(false);
    if (PuzzleResultGroup* result = Panel(&CanvasGame::m_PuzzleResultGroup)) {
        result->GetGameObject().SetActive(true);
        result->show();
    }
    co_await engine::WaitForRealTime{1.0f};
    // Input comes back before the reward panels open, and also when there is no reward to show.
    UIManager_Game::Unlock();
    if (GetCoinGroup* coins = Panel(&CanvasGame::m_GetCoinGroup); coins && GameGetCoin != 0) {
        coins->GetGameObject().SetActive(true);
        coins->Show(GameGetCoin);
        PlaySE(SoundEnum::SE_Unlock);
    }
    if (MedalUnlockGroup* medals = Panel(&CanvasGame::m_MedalUnlockGroup); medals && unlockMedal) {
        medals->GetGameObject().SetActive(true);
        medals->Show();
    }
}

// Reloads the scene for another attempt. PuzzleRetryFlag is set before the load because the new
// scene's EventCol reads it to choose the short opening. If the load fails the flag is taken back,
// so it cannot shorten a later opening, and the curtain lifts again.
engine::Sequence MainManager_Game::GameoverCol_Puzzle() {
    UIManager_Game::Lock();
    CurtainDown(0.3f);
    co_await engine::WaitForRealTime{0.3f};
    if (m_Takeover) m_Takeover->PuzzleRetryFlag = true;
    if (!engine::SceneManager::LoadScene("Game_Puzzle")) {
        if (m_Takeover) m_Takeover->PuzzleRetryFlag = false;
        if (auto* curtain = Panel(&CanvasGame::m_FadeGroup)) curtain->fadeOut(0.3f);
    }
    UIManager_Game::Unlock();
}

void MainManager_Game::PuzzleRetry() {
    UIManager_Game::Lock();
    StartSequence(GameoverCol_Puzzle());
}

void MainManager_Game::NextStageScene_Puzzle() {
    // The status is kept before Event overwrites it, so a failed load can put it back.
    leftFrom_ = CURRENT_GAME_STATUS;
    CURRENT_GAME_STATUS = GAME_STATUS::Event;
    UIManager_Game::Lock();
    StartSequence(NextStageScene_PuzzleCol());
}

engine::Sequence MainManager_Game::NextStageScene_PuzzleCol() {
    if (UseAdvert()) co_await AdsManager::ShowInterstitialCol(m_Takeover);
    CurtainDown(0.5f);
    // The id is raised before the load because the new scene reads it at start-up. After the last
    // stage, say id 29 of 30, it becomes 30; StageData finds no entry and GameStart_Puzzle goes
    // back to the title.
    if (m_Takeover) m_Takeover->CurrentStageId += 1;
    // Slightly longer than the curtain's 0.5 seconds, so the load happens behind a closed curtain.
    co_await engine::WaitForRealTime{0.6f};
    if (engine::SceneManager::LoadScene("Game_Puzzle")) co_return;
    // The load said why in the log; the result panel comes back for this stage.
    if (m_Takeover) m_Takeover->CurrentStageId -= 1;
    CURRENT_GAME_STATUS = leftFrom_;
    if (auto* curtain = Panel(&CanvasGame::m_FadeGroup)) curtain->fadeOut(0.3f);
    UIManager_Game::Unlock();
}

// Takes the live enemies off the field; those no longer live are skipped, so they are not
// abandoned a second time.
void MainManager_Game::PuzzleReset() {
    ForEachEnemy([](BaseEnemy& enemy) {
        if (enemy.live) enemy.abandonEnemy();
    });
}

// Takes a snapshot of the field as a test begins. Ids and positions are stored rather than
// enemies, so RebuildingPuzzle can restore the arrangement after shots have removed some. The old
// snapshot is dropped first.
void MainManager_Game::GetPuzzle() {
    EditPuzzleData.clear();
    std::vector<float> columns;
    ForEachEnemy([&](BaseEnemy& enemy) {
        if (!enemy.live) return;
        EditPuzzleData.emplace_back(enemy.EnemyId, enemy.GetTransform().Position());
        columns.push_back(enemy.GetTransform().Position().x);
    });
    KeyboardPlay::Of(GetWorld()).SetPuzzleColumns(std::move(columns));
}

// Adds the snapshot's enemies to whatever is on the field, so PuzzleReset has to run first or
// survivors would stand twice. Entries whose id has no template are left out.
void MainManager_Game::RebuildingPuzzle() {
    for (const PuzzleSetClass& entry : EditPuzzleData) {
        if (const engine::GameObject* enemy = PuzzleEnemyTemplate(entry.Id))
            ObjectPool::instance().GetGameObject(*enemy, entry.Position, engine::Quaternion::Identity());
    }
}
