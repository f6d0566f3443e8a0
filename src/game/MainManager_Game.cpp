#include "game/MainManager_Game.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "core/ScriptableManager.h"
#include "effects/ClearEffectEmitter.h"
#include "effects/ParticleManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "field/ZintraMaker.h"
#include "game/CameraManager.h"
#include "game/GameManager.h"
#include "levels/BaseLevel.h"
#include "save/SaveManager.h"
#include "save/Takeover.h"
#include "game/TouchBulletGroup.h"
#include "ui/UIManager_Game.h"

// Presentation steps of the sequences (banners, panels, fades) belong to the game canvas; each one is
// marked "UI:" where the canvas takes over.

namespace {

// Scene managers are looked up, never created: a sequence step after the scene went must not make a new one.
GameManager* Shots() { return GameManager::HasInstance() ? &GameManager::Instance() : nullptr; }

void PlaySound(SoundEnum key) {
    if (SoundManager::HasInstance()) SoundManager::Instance().PlaySound(key);
}

void FadeMusic(float seconds) {
    if (SoundManager::HasInstance()) SoundManager::Instance().bgmFadeOut(seconds);
}

void Shake(int level) {
    if (CameraManager::HasInstance()) CameraManager::Instance().ShakeCamera(level);
}

PlayerData* Record() {
    return SaveManager::HasInstance() ? SaveManager::Instance().TmpPlayerData.get() : nullptr;
}

// While locked every button handler of the game canvas ignores touches.
void LockUI() {
    if (UIManager_Game::HasInstance()) UIManager_Game::Instance().lockUI();
}

void UnlockUI() {
    if (UIManager_Game::HasInstance()) UIManager_Game::Instance().unlockUI();
}

void SaveRecord() {
    if (SaveManager::HasInstance()) SaveManager::Instance().save();
}

constexpr std::int32_t kMaxPlayCount = 99999;

std::size_t ArcadeLevelCount() {
    const auto& catalog = ScriptableManager::Instance()._LevelCatalog;
    return catalog ? catalog->LevelObjList.size() : 0;
}

}  // namespace

void MainManager_Game::Start() {
    Instance = this;
    // The UI event system is part of the engine; a scene may still bring an object of its own.
    if (EventSystemObj) engine::Instantiate(*EventSystemObj);
    initTakeover();
    gameoverCatch = false;
    gameoverComplate = false;
    bestscoreResult = false;
    // UI: preview and tutorial start-up come with their scenes' event objects.
    if (previewMode || tutorialMode) {
        engine::Log::Warning("MainManager_Game: the preview and tutorial start-ups are not part of this scene yet");
        return;
    }
    switch (CURRENT_GAME_TYPE) {
        case GAME_TYPE::Puzzle:
            // The puzzle stage runtime builds its own start-up on this controller.
            engine::Log::Warning("MainManager_Game: the puzzle start-up is not part of this scene yet");
            break;
        case GAME_TYPE::Quick: initGame_Quick(); break;
        default: initGame(); break;
    }
    // Advertising: an interstitial is preloaded once AdsCount >= AdsShowCount - 1.
}

engine::GameObject* MainManager_Game::CreateManager(const engine::Ref<engine::GameObject>& templateObj,
                                                    const char* what) {
    if (!templateObj) {
        engine::Log::Warning(std::string("MainManager_Game: no ") + what + " template in the scene data");
        return nullptr;
    }
    return &engine::Instantiate(*templateObj);
}

// Catalogs and the save manager come before the shot manager, whose init reads both. The four
// application-wide managers are usually there already; their new copies remove themselves.
void MainManager_Game::CreateManagers() {
    CreateManager(ScriptableManagerObj, "catalog holder");
    CreateManager(SoundManagerObj, "sound manager");
    CreateManager(ParticleManagerObj, "particle manager");
    ParticleManager::Instance().SetSkinEffect();
    CreateManager(SaveManagerObj, "save manager");
    // Advertising: the advertising manager is created and initialised here.

    engine::GameObject* shots = CreateManager(GameManagerObj, "shot manager");
    GameManager* gameManager = shots ? shots->GetComponent<GameManager>() : nullptr;
    (gameManager ? *gameManager : GameManager::Instance()).init();

    engine::GameObject* cameras = CreateManager(CameraManagerObj, "camera manager");
    CameraManager* cameraManager = cameras ? cameras->GetComponent<CameraManager>() : nullptr;
    (cameraManager ? *cameraManager : CameraManager::Instance()).init();

    if (engine::GameObject* ui = CreateManager(UIManagerObj, "game UI manager")) {
        if (auto* manager = ui->GetComponent<UIManager_Game>()) manager->init();
    }
    // UI: the game canvas sets up its shot buttons; until it does, the controller does it here.
    if (auto* buttons = engine::FindObjectOfType<TouchBulletGroup>()) buttons->init();
    // Rankings: the backend manager is created from NCMBManagerREObj.
}

void MainManager_Game::initGame() {
    CURRENT_GAME_STATUS = GAME_STATUS::Begin;
    CreateManagers();
    GameGetCoin = 0;
    StartLevel_Coin = m_Takeover ? m_Takeover->StartLevelId : 1;
    StartTitleBgm();
    GameStart();
}

void MainManager_Game::initGame_Quick() {
    CURRENT_GAME_STATUS = GAME_STATUS::Begin;
    CreateManagers();
    GameGetCoin = 0;
    StartLevel_Coin = m_Takeover ? m_Takeover->StartLevelId : 1;
    if (!m_Takeover || m_Takeover->TakeoverSoundEnum != SoundEnum::BGM_Hard) StartSequence(ChangeBGMCol());
    GameStart();
}

void MainManager_Game::StartTitleBgm() {
    const GameManager* shots = Shots();
    const int startLevel = m_Takeover ? m_Takeover->StartLevelId : 1;
    const SoundEnum key = startLevel < (shots ? shots->ChangeBgmLevel : 15) ? SoundEnum::BGM_Main : SoundEnum::BGM_Hard;
    if (m_Takeover && m_Takeover->TakeoverSoundEnum == key) return;
    PlaySound(key);
    if (m_Takeover) m_Takeover->TakeoverSoundEnum = key;
}

void MainManager_Game::StartBGM_Quick() {
    if (m_Takeover && m_Takeover->TakeoverSoundEnum == SoundEnum::BGM_Hard) return;
    PlaySound(SoundEnum::BGM_Hard);
    if (m_Takeover) m_Takeover->TakeoverSoundEnum = SoundEnum::BGM_Hard;
}

void MainManager_Game::GameStart() {
    if (m_Takeover && m_Takeover->CurrentPlayTime == 0) PlayCountSave();
    engine::Time::SetTimeScale(1);
    if (GameManager* shots = Shots()) shots->StageStart();
    LockUI();
    StartSequence(CURRENT_GAME_TYPE == GAME_TYPE::Quick ? StageStartCol_Quick() : StageStartCol());
    // Play begins at once; the sequence only presents it.
    CURRENT_GAME_STATUS = GAME_STATUS::Active;
}

void MainManager_Game::GameStart_PuzzleSet() {
    if (m_Takeover && m_Takeover->CurrentPlayTime == 0) PlayCountSave();
    engine::Time::SetTimeScale(1);
    CURRENT_GAME_STATUS = GAME_STATUS::Active;
}

void MainManager_Game::Update() {
    if (gameoverCatch && !gameoverComplate) {
        Gameover();
        gameoverComplate = true;
    }
}

void MainManager_Game::LevelEnd() {
    if (CURRENT_GAME_STATUS != GAME_STATUS::Active) return;
    GameManager* shots = Shots();
    if (shots) shots->EmitComplate = false;
    CURRENT_GAME_STATUS = GAME_STATUS::LevelChangeInterval;
    if (CURRENT_GAME_TYPE == GAME_TYPE::Quick) {
        NextLevel_Quick();
        return;
    }
    const int level = shots ? shots->CurrentLevel : 1;
    if (static_cast<std::size_t>(level) < ArcadeLevelCount()) NextLevel();
    else StageClear();
}

void MainManager_Game::NextLevel() {
    GameManager* shots = Shots();
    if (!shots) return;
    GetCoinAdd(shots->CurrentLevel);
    CURRENT_GAME_STATUS = GAME_STATUS::LevelChangeInterval;
    shots->SetLevel(shots->CurrentLevel + 1);
    LockUI();
    // UI: hide m_PauseButtonGroup.
    StartSequence(NextLevelCol());
}

void MainManager_Game::NextLevel_Quick() {
    GameManager* shots = Shots();
    if (!shots) return;
    CURRENT_GAME_STATUS = GAME_STATUS::LevelChangeInterval;
    shots->SetLevel_Quick(shots->CurrentLevel + 1);
    LockUI();
    // UI: hide m_PauseButtonGroup.
    StartSequence(NextLevelCol_Quick());
}

void MainManager_Game::StageClear() {
    GameManager* shots = Shots();
    GetCoinAdd_NoneSave(shots ? shots->CurrentLevel : 1);
    if (shots) shots->ClearFlag = true;
    CURRENT_GAME_STATUS = GAME_STATUS::StageClear;
    LockUI();
    rankingUIReset();
    if (UIManager_Game::HasInstance()) UIManager_Game::Instance().CurrentUIStatus = UIStatus_Game::StageClearMessage;
    BSSave();
    MedalCheck();
    SaveRecord();
    StartSequence(StageClearCol());
}

void MainManager_Game::Gameover() {
    CURRENT_GAME_STATUS = GAME_STATUS::Gameover;
    if (CURRENT_GAME_TYPE != GAME_TYPE::Puzzle) {
        if (m_Takeover) m_Takeover->AdsCount += 1;
        PlaySound(SoundEnum::SE_Hit_PlayerLine);
        Shake(5);
        if (CURRENT_GAME_TYPE == GAME_TYPE::Quick) {
            BSSave_Quick();
            MedalCheck_Quick();
            GetCoinAdd_Quick(m_Takeover ? m_Takeover->CurrentPlayTime : 0);
        } else {
            BSSave();
            MedalCheck();
        }
    }
    SaveRecord();
    if (CURRENT_GAME_TYPE == GAME_TYPE::Puzzle) StartSequence(GameoverCol_Puzzle());
    else if (CURRENT_GAME_TYPE == GAME_TYPE::Quick) StartSequence(GameoverCol_Quick());
    else StartSequence(GameoverCol());
}

void MainManager_Game::StartLimitBreak() {
    Shake(4);
    PlaySound(SoundEnum::SE_LimitBreak);
    // UI: show m_LimitBreakText and run its Show.
    if (GameManager* shots = Shots(); shots && shots->_ClearEffectEmitter) shots->_ClearEffectEmitter->LimitBreakEmit();
}

void MainManager_Game::EndLimitBreak() {
    // UI: hide m_LimitBreakText.
}

void MainManager_Game::rankingUIReset() {
    if (!UIManager_Game::HasInstance()) return;
    UIManager_Game::Instance().RankingAdd = false;
    UIManager_Game::Instance().RankingLoading = false;
}

void MainManager_Game::PlayCountSave() {
    PlayerData* record = Record();
    if (!record) return;
    record->PlayCount = std::min(record->PlayCount + 1, kMaxPlayCount);
    SaveRecord();
}

void MainManager_Game::BSSave() {
    PlayerData* record = Record();
    const GameManager* shots = Shots();
    if (!record || !shots || !m_Takeover) return;
    const std::int32_t t = ZintraMaker::FormatTimeToInt(m_Takeover->CurrentPlayTime);
    const std::int32_t r = ZintraMaker::FormatRate(m_Takeover->CurrentShotCount, m_Takeover->CurrentHitCount);
    const std::int32_t level = shots->ClearFlag ? shots->CurrentLevel : shots->BeforeLevel;
    const bool first = record->BSLevel == 0 && record->BS_Time == 0;
    const bool better = level > record->BSLevel || (level == record->BSLevel && t < record->BS_Time) ||
                        (level == record->BSLevel && t == record->BS_Time && r > record->BS_Rate);
    if (!first && !better) return;
    record->BSLevel = level;
    record->BS_Time = t;
    record->BS_Rate = r;
    bestscoreResult = true;
}

void MainManager_Game::BSSave_Quick() {
    PlayerData* record = Record();
    if (!record || !m_Takeover) return;
    const float s = m_Takeover->CurrentPlayTime;
    const std::int32_t r = ZintraMaker::FormatRate(m_Takeover->CurrentShotCount, m_Takeover->CurrentHitCount);
    if (record->BS_Time_Quick != 0 && !(s > record->BS_Time_Quick) &&
        !(s == record->BS_Time_Quick && r > record->BS_Rate_Quick))
        return;
    record->BS_Time_Quick = s;
    record->BS_Rate_Quick = r;
    bestscoreResult = true;
}

void MainManager_Game::MedalCheck() { CheckMedals(false); }

void MainManager_Game::MedalCheck_Quick() { CheckMedals(true); }

void MainManager_Game::CheckMedals(bool quick) {
    unlockMedal = false;
    PlayerData* record = Record();
    const GameManager* shots = Shots();
    const auto& catalog = ScriptableManager::Instance()._MedalDataCatalog;
    if (!record || !shots || !m_Takeover || !catalog) return;
    const bool cleared = shots->ClearFlag;
    const std::int32_t rate = ZintraMaker::FormatRate(m_Takeover->CurrentShotCount, m_Takeover->CurrentHitCount);
    const auto seconds = static_cast<std::int32_t>(m_Takeover->CurrentPlayTime);
    const auto levels = static_cast<std::int32_t>(ArcadeLevelCount());
    const MedalData::MedalMode mode = quick ? MedalData::MedalMode::Quick : MedalData::MedalMode::Arcade;
    using Type = MedalData::MedalType;
    for (std::size_t i = 0; i < catalog->_MedalDataList.size() && i < record->MedalArray.size(); ++i) {
        const MedalData& medal = catalog->_MedalDataList[i];
        if (record->MedalArray[i] != 0 || medal._Mode != mode) continue;
        bool unlock = false;
        switch (medal._MedalType) {
            case Type::PlayCount: unlock = record->PlayCount >= medal.Count; break;
            case Type::Continue: unlock = cleared && m_Takeover->CurrentContinueCount <= medal.Count; break;
            case Type::ClearRate: unlock = cleared && rate >= medal.Count; break;
            case Type::ClearTime: unlock = cleared && seconds <= medal.Count; break;
            case Type::FinalClearCount:
                unlock = medal.Count == levels ? cleared : shots->BeforeLevel >= medal.Count;
                break;
            case Type::ClearTime_Quick: unlock = quick && seconds >= medal.Count; break;
            case Type::ClearTime_Quick_5MinCount:
                if (quick && seconds >= 300) {
                    if (record->Quick_5MinCount < medal.Count) record->Quick_5MinCount += 1;
                    unlock = record->Quick_5MinCount == medal.Count;
                }
                break;
            default: break;
        }
        if (unlock) {
            record->MedalArray[i] = 1;
            unlockMedal = true;
        }
    }
}

void MainManager_Game::GetCoinAdd(int level) {
    GetCoinAdd_NoneSave(level);
    SaveRecord();
}

void MainManager_Game::GetCoinAdd_NoneSave(int level) {
    const std::int32_t coins = LevelCoins(level);
    GameGetCoin += coins;
    AddCoin(coins);
}

void MainManager_Game::GetCoinAdd_Quick(float time) {
    std::int32_t coins = 0;
    if (time >= 180) coins = 500 + static_cast<std::int32_t>((time - 180) / 30 * 150);
    else if (time >= 120) coins = 350;
    else if (time >= 90) coins = 200;
    else if (time >= 60) coins = 100;
    else if (time >= 30) coins = 75;
    GameGetCoin = coins;
    AddCoin(coins);
}

engine::Sequence MainManager_Game::StageStartCol() {
    // UI: show m_WideText_StageMain and run its Show.
    co_await engine::WaitForRealTime{1.0f};
    // UI: fade m_FadeGroup out over 0.5 s.
    UnlockUI();
    co_await engine::WaitForRealTime{2.0f};
    // UI: hide m_FadeGroup; show m_StageTitleText and run its Show.
    co_await engine::WaitForRealTime{1.5f};
    // UI: show m_PauseButtonGroup.
}

engine::Sequence MainManager_Game::StageStartCol_Quick() {
    co_await engine::WaitForRealTime{1.0f};
    // UI: fade m_FadeGroup out over 0.5 s.
    UnlockUI();
    co_await engine::WaitForRealTime{2.0f};
    // UI: hide m_FadeGroup.
    co_await engine::WaitForRealTime{1.5f};
    // UI: show m_PauseButtonGroup.
}

engine::Sequence MainManager_Game::GameoverCol() { return GameoverSteps(false); }

engine::Sequence MainManager_Game::GameoverCol_Quick() { return GameoverSteps(true); }

// Quick also hides its timer, shows its own result panel and never asks for a store review.
engine::Sequence MainManager_Game::GameoverSteps(bool quick) {
    LockUI();
    // UI: hide m_PauseButtonGroup and m_StageTitleText; fade m_TouchBulletGroup out over 1 s.
    co_await engine::WaitForRealTime{1.0f};
    if (GameManager* shots = Shots()) shots->EndGameMoveStopFlag = true;
    // UI: hide m_TouchBulletGroup (and m_TimerTextGroup in Quick).
    co_await engine::WaitForRealTime{1.0f};
    // UI: show m_ResultGroup (m_ResultGroup_Quick in Quick) and run its show.
    co_await engine::WaitForRealTime{0.5f};
    // UI: m_MedalUnlockGroup when unlockMedal, m_GetCoinGroup with GameGetCoin when it is not 0.
    co_await engine::WaitForRealTime{1.0f};
    const PlayerData* record = Record();
    const GameManager* shots = Shots();
    if (!quick && record && record->ReviewCall == 0 && shots && shots->BeforeLevel >= 10 &&
        !SaveManager::Instance().exhibitionMode) {
        // Store review: ReviewCall opens the store page and sets the record's ReviewCall to 1.
    }
    UnlockUI();
}

engine::Sequence MainManager_Game::GameoverCol_Puzzle() {
    // Puzzle: the stage runtime's game-over presentation.
    co_return;
}

engine::Sequence MainManager_Game::NextLevelCol() {
    GameManager* shots = Shots();
    if (!shots) co_return;
    if (shots->CurrentLevel == shots->ChangeBgmLevel) StartSequence(ChangeBGMCol());
    // UI: hide m_StageTitleText; set "Level " + CurrentLevel on m_WideText_StageMain, show it and run its Show.
    UnlockUI();
    co_await engine::WaitForRealTime{0.5f};
    CURRENT_GAME_STATUS = GAME_STATUS::Active;
    if ((shots = Shots())) shots->StageStart();
    // UI: show m_PauseButtonGroup if the status is still Active.
    co_await engine::WaitForRealTime{4.0f};
    // UI: set the same level text on m_StageTitleText, show it and run its Show.
    co_await engine::WaitForRealTime{1.5f};
}

engine::Sequence MainManager_Game::NextLevelCol_Quick() {
    UnlockUI();
    CURRENT_GAME_STATUS = GAME_STATUS::Active;
    if (GameManager* shots = Shots()) shots->StageStart();
    // UI: show m_PauseButtonGroup if the status is Active.
    co_await engine::NextFrame{};
}

engine::Sequence MainManager_Game::ChangeBGMCol() {
    FadeMusic(0.5f);
    co_await engine::WaitForRealTime{0.6f};
    PlaySound(SoundEnum::BGM_Hard);
    if (m_Takeover) m_Takeover->TakeoverSoundEnum = SoundEnum::BGM_Hard;
}

engine::Sequence MainManager_Game::StageClearCol() {
    // UI: hide m_StageTitleText.
    FadeMusic(0.5f);
    co_await engine::WaitForRealTime{0.6f};
    // UI: show m_ClearText and run show(1.0); fade m_TouchBulletGroup out over 1 s.
    PlaySound(SoundEnum::SE_Clear);
    if (m_Takeover) m_Takeover->TakeoverSoundEnum = SoundEnum::SE_Clear;
    StartSequence(StageClearBGMCol());
    co_await engine::WaitForRealTime{1.0f};
    // UI: hide m_PauseButtonGroup and m_TouchBulletGroup.
    if (GameManager* shots = Shots(); shots && shots->_ClearEffectEmitter) shots->_ClearEffectEmitter->ShowClearEffect();
    co_await engine::WaitForRealTime{1.0f};
    co_await engine::WaitForRealTime{1.0f};
    co_await engine::WaitForRealTime{2.0f};
    // UI: m_ClearText.hide(0.5).
    co_await engine::WaitForRealTime{1.0f};
    // UI: hide the result panel's RetryLevelButton: there is no level to retry after a clear.
    co_await engine::WaitForRealTime{0.5f};
    // UI: keep m_TouchBulletGroup hidden.
    co_await engine::WaitForRealTime{0.3f};
    // UI: show m_ResultGroup and run its show.
    co_await engine::WaitForRealTime{1.0f};
    UnlockUI();
    co_await engine::WaitForRealTime{1.0f};
    // UI: m_MedalUnlockGroup when unlockMedal, m_GetCoinGroup with GameGetCoin when it is not 0.
}

engine::Sequence MainManager_Game::StageClearBGMCol() {
    co_await engine::WaitForRealTime{5.25f};
    FadeMusic(0.2f);
    co_await engine::WaitForRealTime{0.25f};
    PlaySound(SoundEnum::BGM_Clear);
    if (m_Takeover) m_Takeover->TakeoverSoundEnum = SoundEnum::BGM_Clear;
}

void MainManager_Game::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
    // Assets are kept for the application's life, so there is nothing to release on leaving the scene.
}

void MainManager_Game::Reflect(engine::FieldVisitor& v) {
    MainManager::Reflect(v);
    ENGINE_FIELD(v, CURRENT_GAME_STATUS);
    ENGINE_FIELD(v, GameManagerObj);
    ENGINE_FIELD(v, CameraManagerObj);
    ENGINE_FIELD(v, UIManagerObj);
    ENGINE_FIELD(v, tutorialMode);
    ENGINE_FIELD(v, TutorialEventObj);
    ENGINE_FIELD(v, previewMode);
    ENGINE_FIELD(v, PreviewEventObj);
    ENGINE_FIELD(v, ReviewCallLevel);
    ENGINE_FIELD(v, CURRENT_GAME_TYPE);
    ENGINE_FIELD(v, PuzzleEventObj);
    ENGINE_FIELD(v, MaxShotCount);
    ENGINE_FIELD(v, ClearPuzzleObj);
    ENGINE_FIELD(v, EditFlag);
    ENGINE_FIELD(v, PuzzleEditObj);
    ENGINE_FIELD(v, EditShotCount);
}

std::int32_t MainManager_Game::LevelCoins(int level) const {
    const auto& catalog = ScriptableManager::Instance()._LevelCatalog;
    if (!catalog || level < 1 || static_cast<std::size_t>(level) > catalog->LevelObjList.size()) return 0;
    const auto& levelObj = catalog->LevelObjList[static_cast<std::size_t>(level - 1)];
    const BaseLevel* paying = levelObj ? levelObj->GetComponent<BaseLevel>() : nullptr;
    return paying ? paying->GetCoin : 0;
}
