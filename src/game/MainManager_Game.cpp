/*
 * Runs a game scene from its start to the next scene load. Start picks the GameMode and launches
 * it; in a normal run the managers are made, the mode begins and GameStart sets play going. From
 * then on CURRENT_GAME_STATUS tells which phase the run is in, and the steps that take time, such
 * as starting a level, clearing, losing and leaving, run as sequences. m_Takeover holds the start
 * level, play time and music key that these steps read and update. The player's record is changed
 * in memory first and then written by SaveRecord.
 */
#include "game/MainManager_Game.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "core/RunJournal.h"
#include "core/ScriptableManager.h"
#include "effects/CanvasGame.h"
#include "effects/ClearEffectEmitter.h"
#include "effects/ClearText.h"
#include "effects/LimitBreakText.h"
#include "effects/ParticleManager.h"
#include "effects/PauseButtonGroup.h"
#include "effects/PauseGroup.h"
#include "effects/ResultGroup.h"
#include "share/ScreenShare.h"
#include "effects/TimerTextGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "field/ZintraMaker.h"
#include "game/CameraManager.h"
#include "game/GameManager.h"
#include "game/GameMode.h"
#include "game/SceneServices.h"
#include "game/TouchBulletGroup.h"
#include "levels/BaseLevel.h"
#include "progress/GetCoinGroup.h"
#include "progress/MedalUnlockGroup.h"
#include "puzzle/PuzzleResultGroup.h"
#include "save/SaveManager.h"
#include "save/Takeover.h"
#include "script/TypeText.h"
#include "script/WideText_StageMain.h"
#include "title/RuleGroup_Game.h"
#include "ui/ExtendUI_FadeGroup.h"
#include "ui/UIManager_Game.h"

namespace {

// Scene managers are looked up, never created: a sequence step after the scene went must not make a new one.
using SceneServices::FadeMusic;
using SceneServices::PlaySE;
using SceneServices::Record;
using SceneServices::SaveRecord;
using SceneServices::Shake;
using SceneServices::Shots;

constexpr std::int32_t kMaxPlayCount = 99999;

// Panels of the game canvas, shown and hidden by activating their objects; a layout without one skips the step.
template <class T>
void SetShown(const engine::Ref<T>& panel, bool shown) {
    if (panel) panel->GetGameObject().SetActive(shown);
}

template <class Member>
void SetShown(Member CanvasGame::*panel, bool shown) {
    if (CanvasGame* canvas = MainManager_Game::Canvas()) SetShown(canvas->*panel, shown);
}

void Show(auto CanvasGame::*panel) { SetShown(panel, true); }
void Hide(auto CanvasGame::*panel) { SetShown(panel, false); }

// The panel of the canvas, when the canvas and the panel exist.
template <class T>
T* Panel(engine::Ref<T> CanvasGame::*panel) {
    // The result is a plain pointer for use at once; the sequences ask again after a wait instead
    // of keeping it, since the panel may be gone by then.
    CanvasGame* canvas = MainManager_Game::Canvas();
    return canvas ? (canvas->*panel).Get() : nullptr;
}

std::string LevelText(int level) { return "Level " + std::to_string(level); }

// The share of a result panel: its screenshot layout while the picture is taken, then where the picture went.
template <class ResultPanel>
engine::Sequence ShareFrom(engine::Ref<ResultPanel> panel) {
    if (panel) panel->SSUI();
    // The callback holds its own copy of the panel reference and tests it again, because it runs
    // when the picture is done. The UI is unlocked outside that test, so a missing panel cannot
    // leave the screen locked.
    return ScreenShare::ShareCol([panel](const std::string& notice) {
        if (panel) {
            panel->EndSSUI();
            if (!notice.empty() && panel->text_notice) panel->text_notice->text = notice;
        }
        UIManager_Game::Unlock();
    });
}

}  // namespace

MainManager_Game::MainManager_Game() = default;
MainManager_Game::~MainManager_Game() = default;

CanvasGame* MainManager_Game::Canvas() { return UIManager_Game::Canvas(); }

std::size_t MainManager_Game::ArcadeLevelCount() {
    const auto* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_LevelCatalog);
    return catalog ? catalog->LevelObjList.size() : 0;
}

void MainManager_Game::Start() {
    Instance = this;
    // The UI event system is part of the engine; a scene may still bring an object of its own.
    if (EventSystemObj) engine::Instantiate(*EventSystemObj);
    initTakeover();
    gameoverCatch = false;
    gameoverComplate = false;
    bestscoreResult = false;
    // The mode has to be in mode_ before Launch, since initGame and GameStart call it from there.
    mode_ = GameMode::For(*this);
    mode_->Launch();
    // The preview and the tutorial show no adverts.
    if (!previewMode && !tutorialMode) AdsManager::PreloadIfDue(m_Takeover.Get());
}

engine::GameObject* MainManager_Game::CreateManager(const engine::Ref<engine::GameObject>& templateObj,
                                                    const char* what) {
    // A missing template is logged and skipped rather than treated as fatal; the caller gets null
    // and has to test it or, as with the shot and camera managers, fall back on the singleton.
    if (!templateObj) {
        engine::Log::Warning(std::string("MainManager_Game: no ") + what + " template in the scene data");
        return nullptr;
    }
    return &engine::Instantiate(*templateObj);
}

// Catalogs and the save manager come before the shot manager, whose init reads both. The application-wide
// managers are usually there already; their new copies remove themselves.
void MainManager_Game::CreateManagers(bool advertising) {
    CreateManager(ScriptableManagerObj, "catalog holder");
    CreateManager(SoundManagerObj, "sound manager");
    CreateManager(ParticleManagerObj, "particle manager");
    ParticleManager::Instance().SetSkinEffect();
    CreateManager(SaveManagerObj, "save manager");
    if (advertising) {
        if (AdsManagerObj) CreateManager(AdsManagerObj, "advertising manager");
        if (AdsManager* ads = AdsManager::Find()) ads->init();
    }

    // The template's own component is preferred; GameManager::Instance() stands in when the
    // template is missing or lacks one, so init runs either way.
    engine::GameObject* shots = CreateManager(GameManagerObj, "shot manager");
    GameManager* gameManager = shots ? shots->GetComponent<GameManager>() : nullptr;
    (gameManager ? *gameManager : GameManager::Instance()).init();

    engine::GameObject* cameras = CreateManager(CameraManagerObj, "camera manager");
    CameraManager* cameraManager = cameras ? cameras->GetComponent<CameraManager>() : nullptr;
    (cameraManager ? *cameraManager : CameraManager::Instance()).init();

    if (engine::GameObject* ui = CreateManager(UIManagerObj, "game UI manager")) {
        if (auto* manager = ui->GetComponent<UIManager_Game>()) manager->init();
    }
    CreateManager(NCMBManagerREObj, "backend manager");
}

// Managers first, then the mode's own start-up, then GameStart, which starts the level's spawner
// through the shot manager. GameGetCoin is cleared because the level payments add to it.
void MainManager_Game::initGame() {
    CURRENT_GAME_STATUS = GAME_STATUS::Begin;
    CreateManagers();
    GameGetCoin = 0;
    StartLevel_Coin = m_Takeover ? m_Takeover->StartLevelId : 1;
    mode_->Begin();
    GameStart();
}

void MainManager_Game::StartScriptedScene() {
    // Set before StartTitleBgm reads it, so that a scripted scene picks its music as a run from
    // level 1 would, whatever level the last retry left behind.
    if (m_Takeover) m_Takeover->StartLevelId = 1;
    CURRENT_GAME_STATUS = GAME_STATUS::Begin;
    CreateManagers(false);
    StartTitleBgm();
}

void MainManager_Game::StartScript(const engine::Ref<engine::GameObject>& script, const char* what) {
    // A pause sets the time scale to 0, and leaving from the pause panel does not set it back, so
    // this start and GameStart set it to 1 themselves.
    engine::Time::SetTimeScale(1);
    UIManager_Game::Lock();
    CURRENT_GAME_STATUS = GAME_STATUS::Active;
    CreateManager(script, what);
}

void MainManager_Game::initPreview() {
    StartScriptedScene();
    PreviewStart();
}

void MainManager_Game::PreviewStart() { StartScript(PreviewEventObj, "preview script"); }

void MainManager_Game::initTutorial() {
    StartScriptedScene();
    TutorialStart();
}

void MainManager_Game::TutorialStart() { StartScript(TutorialEventObj, "tutorial script"); }

void MainManager_Game::StartTitleBgm() {
    const GameManager* shots = Shots();
    const int startLevel = m_Takeover ? m_Takeover->StartLevelId : 1;
    // Levels below ChangeBgmLevel get the main music and the rest the hard one: with 15, a start
    // at level 14 plays BGM_Main and one at level 15 BGM_Hard. Without a shot manager 15 is used.
    const SoundEnum key = startLevel < (shots ? shots->ChangeBgmLevel : 15) ? SoundEnum::BGM_Main : SoundEnum::BGM_Hard;
    // The key carried over from the last scene says what is already playing; the same key means
    // the music simply goes on.
    if (m_Takeover && m_Takeover->TakeoverSoundEnum == key) return;
    PlaySE(key);
    if (m_Takeover) m_Takeover->TakeoverSoundEnum = key;
}

void MainManager_Game::StartBGM_Quick() {
    if (m_Takeover && m_Takeover->TakeoverSoundEnum == SoundEnum::BGM_Hard) return;
    PlaySE(SoundEnum::BGM_Hard);
    if (m_Takeover) m_Takeover->TakeoverSoundEnum = SoundEnum::BGM_Hard;
}

void MainManager_Game::GameStart() {
    // A start with play time already on the clock is a run being carried on, so it does not raise
    // the play count.
    if (m_Takeover && m_Takeover->CurrentPlayTime == 0) PlayCountSave();
    engine::Time::SetTimeScale(1);
    if (GameManager* shots = Shots()) shots->StageStart();
    UIManager_Game::Lock();
    if (mode_) StartSequence(mode_->StageStartCol());
    // Play begins at once; the sequence only presents it.
    CURRENT_GAME_STATUS = GAME_STATUS::Active;
}

void MainManager_Game::Update() {
    RunJournal::Change("status", CURRENT_GAME_STATUS);
    // gameoverCatch is the request and gameoverComplate the latch: Gameover runs from here once,
    // however long the request stays set.
    if (gameoverCatch && !gameoverComplate) {
        Gameover();
        gameoverComplate = true;
    }
    PauseFromKeyboardOrFocus();
}

void MainManager_Game::PauseFromKeyboardOrFocus() {
    if (CURRENT_GAME_TYPE != GAME_TYPE::Arcade && CURRENT_GAME_TYPE != GAME_TYPE::Quick) return;
    const engine::InputState& input = engine::Input::State();
    // A window without focus keeps asking, so a run that goes on behind another window pauses as soon
    // as its pause button shows.
    if (!input.KeyDown(engine::KeyCode::Space) && input.HasFocus()) return;
    // The pause goes through the pause button, so while that button is hidden, as NextLevel leaves
    // it between levels, neither the key nor lost focus pauses anything.
    PauseButtonGroup* button = Panel(&CanvasGame::m_PauseButtonGroup);
    if (button && button->GetGameObject().ActiveInHierarchy()) button->click(nullptr);
}

void MainManager_Game::LevelEnd() {
    // The status is changed below before the mode is told, so a second call for the same level
    // stops here.
    if (CURRENT_GAME_STATUS != GAME_STATUS::Active || !mode_) return;
    if (GameManager* shots = Shots()) shots->EmitComplate = false;
    CURRENT_GAME_STATUS = GAME_STATUS::LevelChangeInterval;
    engine::Journal::Event("level ended", {{"level", Shots() ? Shots()->CurrentLevel : 0}});
    mode_->LevelEnd();
}

void MainManager_Game::NextLevel() {
    GameManager* shots = Shots();
    if (!shots) return;
    // The coins are for the level just finished, so they are paid before SetLevel moves
    // CurrentLevel on: finishing level 3 pays level 3 and then creates level 4.
    GetCoinAdd(shots->CurrentLevel);
    CURRENT_GAME_STATUS = GAME_STATUS::LevelChangeInterval;
    shots->SetLevel(shots->CurrentLevel + 1);
    UIManager_Game::Lock();
    Hide(&CanvasGame::m_PauseButtonGroup);
    StartSequence(NextLevelCol());
}

// Unlike NextLevel, this pays no coins for the level; Quick coins are worked out from a play time
// in GetCoinAdd_Quick.
void MainManager_Game::NextLevel_Quick() {
    GameManager* shots = Shots();
    if (!shots) return;
    CURRENT_GAME_STATUS = GAME_STATUS::LevelChangeInterval;
    shots->SetLevel_Quick(shots->CurrentLevel + 1);
    UIManager_Game::Lock();
    Hide(&CanvasGame::m_PauseButtonGroup);
    StartSequence(NextLevelCol_Quick());
}

void MainManager_Game::StageClear() {
    GameManager* shots = Shots();
    GetCoinAdd_NoneSave(shots ? shots->CurrentLevel : 1);
    // ClearFlag has to be set before BSSave and MedalCheck, which read it: it makes the last level
    // count as finished and opens the medals that need a clear.
    if (shots) shots->ClearFlag = true;
    CURRENT_GAME_STATUS = GAME_STATUS::StageClear;
    UIManager_Game::Lock();
    rankingUIReset();
    if (UIManager_Game* ui = UIManager_Game::Find()) ui->CurrentUIStatus = UIStatus_Game::StageClearMessage;
    BSSave();
    MedalCheck();
    SaveRecord();
    StartSequence(StageClearCol());
}

void MainManager_Game::Gameover() {
    CURRENT_GAME_STATUS = GAME_STATUS::Gameover;
    if (!mode_) return;
    // The mode updates the record before it is saved; the other way round, the saved record would
    // lack this run's results.
    mode_->RecordRunEnd();
    if (mode_->SavesRunEnd()) SaveRecord();
    StartSequence(mode_->GameoverCol());
}

void MainManager_Game::RunLostEffects() {
    if (m_Takeover) m_Takeover->AdsCount += 1;
    PlaySE(SoundEnum::SE_Hit_PlayerLine);
    Shake(5);
}

void MainManager_Game::StartLimitBreak() {
    Shake(4);
    PlaySE(SoundEnum::SE_LimitBreak);
    if (LimitBreakText* caption = Panel(&CanvasGame::m_LimitBreakText)) {
        caption->GetGameObject().SetActive(true);
        caption->Show();
    }
    if (GameManager* shots = Shots(); shots && shots->_ClearEffectEmitter) shots->_ClearEffectEmitter->LimitBreakEmit();
}

void MainManager_Game::EndLimitBreak() { Hide(&CanvasGame::m_LimitBreakText); }

void MainManager_Game::rankingUIReset() {
    UIManager_Game* ui = UIManager_Game::Find();
    if (!ui) return;
    ui->RankingAdd = false;
    ui->RankingLoading = false;
}

void MainManager_Game::ReviewCall() {
    PlayerData* record = Record();
    if (!record) return;
    // A store page that could not be opened is still owed: only an opened one is remembered.
    if (!ReviewRequest()) return;
    record->ReviewCall = 1;
    SaveRecord();
}

void MainManager_Game::Share() {
    if (CURRENT_GAME_TYPE == GAME_TYPE::Puzzle) StartSequence(ShareFrom(engine::Ref<PuzzleResultGroup>(Panel(&CanvasGame::m_PuzzleResultGroup))));
    else StartSequence(ShareFrom(engine::Ref<ResultGroup>(mode_ ? mode_->ResultPanel() : nullptr)));
}

void MainManager_Game::OfferReview() {
    const PlayerData* record = Record();
    const GameManager* shots = Shots();
    const SaveManager* save = SaveManager::Find();
    // The review is asked for while ReviewCall is still 0, once BeforeLevel has reached
    // ReviewCallLevel, and not in exhibition mode. A missing save manager counts as not being in
    // that mode.
    if (record && record->ReviewCall == 0 && shots && shots->BeforeLevel >= ReviewCallLevel &&
        !(save && save->exhibitionMode))
        ReviewCall();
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
    // A cleared run counts its current level; a lost one counts the level before: falling in level
    // 8 gives 7, clearing level 8 gives 8.
    const std::int32_t level = shots->ClearFlag ? shots->CurrentLevel : shots->BeforeLevel;
    // A record of level 0 and time 0 holds no best yet. Without this test a first run lost in
    // level 1, which counts as level 0, would not pass as better, since its time is not below 0.
    const bool first = record->BSLevel == 0 && record->BS_Time == 0;
    // The further level wins, then the shorter time, then the higher hit rate. Against a best of
    // level 7, time 400 and rate 80, a run of 7, 400 and 85 wins, while 7, 410 and 99 does not.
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
    // Quick is the other way round from BSSave: the longer time wins, and an equal time needs a
    // higher rate. A stored time of 0 means no best yet. Against 125 seconds at rate 70, 126 at
    // rate 50 replaces it and 125 at rate 70 does not.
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
    // A call that returns early below still clears the flag, so ShowRunNotices shows no medal from
    // an earlier check.
    unlockMedal = false;
    PlayerData* record = Record();
    const GameManager* shots = Shots();
    const auto* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_MedalDataCatalog);
    if (!record || !shots || !m_Takeover || !catalog) return;
    const bool cleared = shots->ClearFlag;
    const std::int32_t rate = ZintraMaker::FormatRate(m_Takeover->CurrentShotCount, m_Takeover->CurrentHitCount);
    // Whole seconds, rounded down: 299.9 counts as 299 and misses a goal of 300, while 600.9
    // counts as 600 and still meets a ClearTime of 600.
    const auto seconds = static_cast<std::int32_t>(m_Takeover->CurrentPlayTime);
    const auto levels = static_cast<std::int32_t>(ArcadeLevelCount());
    const MedalData::MedalMode mode = quick ? MedalData::MedalMode::Quick : MedalData::MedalMode::Arcade;
    using Type = MedalData::MedalType;
    // A medal's place in the catalog is also its slot in MedalArray, so reordering the catalog
    // would move players' medals to other entries. Medals past the end of either list are skipped.
    for (std::size_t i = 0; i < catalog->_MedalDataList.size() && i < record->MedalArray.size(); ++i) {
        const MedalData& medal = catalog->_MedalDataList[i];
        if (record->MedalArray[i] != 0 || medal._Mode != mode) continue;
        bool unlock = false;
        switch (medal._MedalType) {
            // The first-level medal: the run finished at least `Count` levels (1: its first).
            case Type::FirstLevel: unlock = shots->BeforeLevel >= medal.Count; break;
            case Type::PlayCount: unlock = record->PlayCount >= medal.Count; break;
            case Type::Continue: unlock = cleared && m_Takeover->CurrentContinueCount <= medal.Count; break;
            case Type::ClearRate: unlock = cleared && rate >= medal.Count; break;
            case Type::ClearTime: unlock = cleared && seconds <= medal.Count; break;
            case Type::FinalClearCount:
                // Clearing the last level does not raise BeforeLevel, so a medal for all levels
                // needs ClearFlag. With 30 levels, Count 30 needs the clear, while Count 20 is met
                // once BeforeLevel is 20, that is on reaching level 21.
                unlock = medal.Count == levels ? cleared : shots->BeforeLevel >= medal.Count;
                break;
            case Type::ClearTime_Quick: unlock = quick && seconds >= medal.Count; break;
            case Type::ClearTime_Quick_5MinCount:
                if (quick && seconds >= 300) {
                    // The count goes up before it is compared, so the run that completes it
                    // unlocks the medal: with Count 3 and 2 stored, a run of 300 seconds makes it
                    // 3.
                    if (record->Quick_5MinCount < medal.Count) record->Quick_5MinCount += 1;
                    unlock = record->Quick_5MinCount == medal.Count;
                }
                break;
            default: break;
        }
        if (unlock) {
            record->MedalArray[i] = 1;
            engine::Journal::Event("medal unlocked", {{"slot", static_cast<int>(i)}, {"name", medal.MedalName}});
            unlockMedal = true;
            unlockedMedals_.push_back(static_cast<int>(i));
        }
    }
}

void MainManager_Game::GetCoinAdd(int level) {
    GetCoinAdd_NoneSave(level);
    SaveRecord();
}

// Leaves the saving to the caller. GameGetCoin sums the payments for the notice at the end, while
// AddCoin gets just this one.
void MainManager_Game::GetCoinAdd_NoneSave(int level) {
    const std::int32_t coins = LevelCoins(level);
    GameGetCoin += coins;
    AddCoin(coins);
}

void MainManager_Game::GetCoinAdd_Quick(float time) {
    std::int32_t coins = 0;
    // The tests run from the longest time down, so the first match is the highest band. From 180
    // seconds the coins grow by 5 a second, with the fraction cut off: 195 gives 500 + 15 / 30 *
    // 150 = 575, and 180.1 still gives 500.
    if (time >= 180) coins = 500 + static_cast<std::int32_t>((time - 180) / 30 * 150);
    else if (time >= 120) coins = 350;
    else if (time >= 90) coins = 200;
    else if (time >= 60) coins = 100;
    else if (time >= 30) coins = 75;
    GameGetCoin = coins;
    AddCoin(coins);
}

void MainManager_Game::ShowLevelBanner(int level) {
    if (WideText_StageMain* banner = Panel(&CanvasGame::m_WideText_StageMain)) {
        banner->SetText(LevelText(level));
        banner->GetGameObject().SetActive(true);
        banner->Show();
    }
}

void MainManager_Game::ShowLevelTitle(int level) {
    if (TypeText* title = Panel(&CanvasGame::m_StageTitleText)) {
        title->SetText(LevelText(level));
        title->GetGameObject().SetActive(true);
        title->Show();
    }
}

engine::Sequence MainManager_Game::StageStartCol() {
    const int level = m_Takeover ? m_Takeover->StartLevelId : 1;
    ShowLevelBanner(level);
    co_await engine::WaitForRealTime{1.0f};
    if (auto* curtain = Panel(&CanvasGame::m_FadeGroup)) curtain->fadeOut(0.5f);
    // A run that already ended keeps the lock and the screen of its end.
    if (GameCheck()) UIManager_Game::Unlock();
    co_await engine::WaitForRealTime{2.0f};
    Hide(&CanvasGame::m_FadeGroup);
    if (GameCheck()) ShowLevelTitle(level);
    co_await engine::WaitForRealTime{1.5f};
    if (GameCheck()) Show(&CanvasGame::m_PauseButtonGroup);
}

engine::Sequence MainManager_Game::StageStartCol_Quick() {
    co_await engine::WaitForRealTime{1.0f};
    if (auto* curtain = Panel(&CanvasGame::m_FadeGroup)) curtain->fadeOut(0.5f);
    if (GameCheck()) UIManager_Game::Unlock();
    co_await engine::WaitForRealTime{2.0f};
    Hide(&CanvasGame::m_FadeGroup);
    co_await engine::WaitForRealTime{1.5f};
    if (GameCheck()) Show(&CanvasGame::m_PauseButtonGroup);
}

engine::Sequence MainManager_Game::GameoverCol() { return GameoverSteps(); }

engine::Sequence MainManager_Game::GameoverCol_Quick() { return GameoverSteps(); }

engine::Sequence MainManager_Game::GameoverSteps() {
    UIManager_Game::Lock();
    Hide(&CanvasGame::m_PauseButtonGroup);
    Hide(&CanvasGame::m_StageTitleText);
    if (auto* buttons = Panel(&CanvasGame::m_TouchBulletGroup)) buttons->fadeOut(1.0f);
    co_await engine::WaitForRealTime{1.0f};
    // Field objects go on moving for the first second, while the shot buttons fade, and are
    // stopped a second before the result panel comes up.
    if (GameManager* shots = Shots()) shots->EndGameMoveStopFlag = true;
    Hide(&CanvasGame::m_TouchBulletGroup);
    Hide(&CanvasGame::m_TimerTextGroup);
    co_await engine::WaitForRealTime{1.0f};
    if (ResultGroup* result = mode_ ? mode_->ResultPanel() : nullptr) {
        result->GetGameObject().SetActive(true);
        result->show();
    }
    co_await engine::WaitForRealTime{0.5f};
    ShowRunNotices();
    co_await engine::WaitForRealTime{1.0f};
    // The UI stays locked through the panel and the notices, 3.5 seconds of waits in all, so a tap
    // cannot leave the scene before AfterGameover has run.
    if (mode_) mode_->AfterGameover();
    UIManager_Game::Unlock();
}

void MainManager_Game::ShowRunNotices() {
    if (MedalUnlockGroup* medals = Panel(&CanvasGame::m_MedalUnlockGroup); medals && unlockMedal) {
        medals->GetGameObject().SetActive(true);
        medals->Show();
    }
    if (GetCoinGroup* coins = Panel(&CanvasGame::m_GetCoinGroup); coins && GameGetCoin != 0) {
        coins->GetGameObject().SetActive(true);
        coins->Show(GameGetCoin);
    }
}

engine::Sequence MainManager_Game::NextLevelCol() {
    GameManager* shots = Shots();
    if (!shots) co_return;
    const int level = shots->CurrentLevel;
    // Equality is enough, since play moves up one level at a time; for a start at or above that
    // level StartTitleBgm picks the hard music.
    if (level == shots->ChangeBgmLevel) StartSequence(ChangeBGMCol());
    Hide(&CanvasGame::m_StageTitleText);
    ShowLevelBanner(level);
    UIManager_Game::Unlock();
    co_await engine::WaitForRealTime{0.5f};
    CURRENT_GAME_STATUS = GAME_STATUS::Active;
    if ((shots = Shots())) shots->StageStart();
    if (GameCheck()) Show(&CanvasGame::m_PauseButtonGroup);
    co_await engine::WaitForRealTime{4.0f};
    ShowLevelTitle(level);
    co_await engine::WaitForRealTime{1.5f};
}

engine::Sequence MainManager_Game::NextLevelCol_Quick() {
    UIManager_Game::Unlock();
    CURRENT_GAME_STATUS = GAME_STATUS::Active;
    if (GameManager* shots = Shots()) shots->StageStart();
    if (GameCheck()) Show(&CanvasGame::m_PauseButtonGroup);
    co_await engine::NextFrame{};
}

engine::Sequence MainManager_Game::ChangeBGMCol() {
    FadeMusic(0.5f);
    // Waits a little longer than the 0.5 second fade, so the new music starts after the old one
    // has died away.
    co_await engine::WaitForRealTime{0.6f};
    PlaySE(SoundEnum::BGM_Hard);
    if (m_Takeover) m_Takeover->TakeoverSoundEnum = SoundEnum::BGM_Hard;
}

engine::Sequence MainManager_Game::StageClearCol() {
    Hide(&CanvasGame::m_StageTitleText);
    FadeMusic(0.5f);
    co_await engine::WaitForRealTime{0.6f};
    if (ClearText* caption = Panel(&CanvasGame::m_ClearText)) {
        caption->GetGameObject().SetActive(true);
        caption->show(1.0f);
    }
    PlaySE(SoundEnum::SE_Clear);
    if (m_Takeover) m_Takeover->TakeoverSoundEnum = SoundEnum::SE_Clear;
    // Runs beside this sequence. Counted from here, the caption hides at 5 seconds, the clear
    // music starts at 5.5, the result panel shows at 6.8 and the UI unlocks at 7.8.
    StartSequence(StageClearBGMCol());
    if (auto* buttons = Panel(&CanvasGame::m_TouchBulletGroup)) buttons->fadeOut(1.0f);
    co_await engine::WaitForRealTime{1.0f};
    Hide(&CanvasGame::m_PauseButtonGroup);
    Hide(&CanvasGame::m_TouchBulletGroup);
    if (GameManager* shots = Shots(); shots && shots->_ClearEffectEmitter) shots->_ClearEffectEmitter->ShowClearEffect();
    co_await engine::WaitForRealTime{1.0f};
    co_await engine::WaitForRealTime{1.0f};
    co_await engine::WaitForRealTime{2.0f};
    if (ClearText* caption = Panel(&CanvasGame::m_ClearText)) caption->hide(0.5f);
    co_await engine::WaitForRealTime{1.0f};
    // There is no level to retry after a clear.
    if (ResultGroup* result = Panel(&CanvasGame::m_ResultGroup); result && result->RetryLevelButton)
        result->RetryLevelButton->SetActive(false);
    co_await engine::WaitForRealTime{0.5f};
    Hide(&CanvasGame::m_TouchBulletGroup);
    co_await engine::WaitForRealTime{0.3f};
    if (ResultGroup* result = Panel(&CanvasGame::m_ResultGroup)) {
        result->GetGameObject().SetActive(true);
        result->show();
    }
    co_await engine::WaitForRealTime{1.0f};
    UIManager_Game::Unlock();
    co_await engine::WaitForRealTime{1.0f};
    ShowRunNotices();
}

engine::Sequence MainManager_Game::StageClearBGMCol() {
    co_await engine::WaitForRealTime{5.25f};
    FadeMusic(0.2f);
    co_await engine::WaitForRealTime{0.25f};
    PlaySE(SoundEnum::BGM_Clear);
    if (m_Takeover) m_Takeover->TakeoverSoundEnum = SoundEnum::BGM_Clear;
}

void MainManager_Game::FreezeForPanel() {
    engine::Time::SetTimeScale(0);
    CURRENT_GAME_STATUS = GAME_STATUS::Pause;
}

void MainManager_Game::Pause() {
    FreezeForPanel();
    Hide(&CanvasGame::m_PauseButtonGroup);
    Show(&CanvasGame::m_PauseGroup);
    Hide(&CanvasGame::m_TouchBulletGroup);
    Hide(&CanvasGame::m_StageTitleText);
    Hide(&CanvasGame::m_WideText_StageMain);
}

// Takes it that the run was Active when it was paused: the status is set to Active, not to what it
// was before.
void MainManager_Game::EndPause() {
    engine::Time::SetTimeScale(1);
    CURRENT_GAME_STATUS = GAME_STATUS::Active;
    Hide(&CanvasGame::m_PauseGroup);
    Show(&CanvasGame::m_TouchBulletGroup);
    if (mode_) mode_->Resumed();
}

void MainManager_Game::Pause_Rule() {
    FreezeForPanel();
    Show(&CanvasGame::m_RuleGroup);
}

void MainManager_Game::EndPause_Rule() {
    engine::Time::SetTimeScale(1);
    CURRENT_GAME_STATUS = GAME_STATUS::Active;
    Hide(&CanvasGame::m_RuleGroup);
}

bool MainManager_Game::UseAdvert() const { return m_Takeover && AdsManager::AdvertDue(*m_Takeover); }

void MainManager_Game::ToRetry() {
    UIManager_Game::Lock();
    if (m_Takeover) m_Takeover->StartGameCountReset();
    StartSequence(UseAdvert() ? ToRetryCol_Ads() : ToRetryCol());
}

void MainManager_Game::ToRetryLevel() {
    UIManager_Game::Lock();
    if (m_Takeover) {
        m_Takeover->CurrentContinueCount += 1;
        // The reloaded scene starts from this level, because initGame and StageStartCol read
        // StartLevelId from m_Takeover there.
        if (const GameManager* shots = Shots()) m_Takeover->StartLevelId = shots->CurrentLevel;
    }
    StartSequence(UseAdvert() ? ToRetryLevelCol_Ads() : ToRetryLevelCol());
}

void MainManager_Game::EndGameFromPause() {
    // Kept so that LeaveTo can put the status back if the title scene fails to load.
    leftFrom_ = CURRENT_GAME_STATUS;
    CURRENT_GAME_STATUS = GAME_STATUS::Event;
    StartSequence(EndGameFromPauseCol());
}

void MainManager_Game::ToNextStage() { StartSequence(ToNextStageCol()); }

void MainManager_Game::CurtainDown(float seconds) {
    ExtendUI_FadeGroup* curtain = Panel(&CanvasGame::m_FadeGroup);
    if (!curtain) return;
    // A hidden curtain starts from clear, or it would flash at the alpha its last fade left. A
    // visible one keeps its alpha, so a second call, as in ToRetryLevelCol, does not set it back
    // to clear.
    if (!curtain->GetGameObject().ActiveSelf()) {
        curtain->setCanvasAlpha(0);
        curtain->GetGameObject().SetActive(true);
    }
    curtain->fadeIn(seconds);
}

// The scene name is a plain pointer used after the wait, so it must outlive the sequence, as a
// string literal does. Code after the load runs only when the load failed.
engine::Sequence MainManager_Game::LeaveTo(const char* scene, float wait, bool fadeMusic) {
    CurtainDown();
    // The main music goes on into the next scene; any other is faded so that the next scene starts its own.
    if (fadeMusic && m_Takeover && m_Takeover->TakeoverSoundEnum != SoundEnum::BGM_Main) {
        FadeMusic(0.5f);
        m_Takeover->TakeoverSoundEnum = SoundEnum::None;
    }
    co_await engine::WaitForRealTime{wait};
    if (engine::SceneManager::LoadScene(scene)) co_return;
    // The load said why in the log; the player gets the screen back.
    if (CURRENT_GAME_STATUS == GAME_STATUS::Event) CURRENT_GAME_STATUS = leftFrom_;
    if (auto* curtain = Panel(&CanvasGame::m_FadeGroup)) curtain->fadeOut(0.3f);
    UIManager_Game::Unlock();
}

engine::Sequence MainManager_Game::AdvertThen(engine::Sequence next) {
    co_await AdsManager::ShowInterstitialCol(m_Takeover);
    // The sequence is taken by value and moved here, so it stays alive in this one's frame until
    // the advert is over.
    co_await std::move(next);
}

engine::Sequence MainManager_Game::ToRetryCol() { return LeaveTo(mode_ ? mode_->SceneName() : "Game", 0.7f, true); }

engine::Sequence MainManager_Game::ToRetryCol_Ads() { return AdvertThen(ToRetryCol()); }

engine::Sequence MainManager_Game::ToRetryLevelCol() {
    CurtainDown();
    // Waits under the curtain before the mode's last step, so LeaveTo gets a wait of 0. It also
    // gets false for the music: the same level starts again, and its music goes on across the
    // load.
    co_await engine::WaitForRealTime{0.6f};
    if (mode_) mode_->BeforeRetryLevel();
    co_await LeaveTo(mode_ ? mode_->SceneName() : "Game", 0, false);
}

engine::Sequence MainManager_Game::ToRetryLevelCol_Ads() { return AdvertThen(ToRetryLevelCol()); }

engine::Sequence MainManager_Game::EndGameFromPauseCol() { return LeaveTo("Title", 0.6f, true); }

engine::Sequence MainManager_Game::ToNextStageCol() {
    co_await engine::WaitForRealTime{3.0f};
    engine::SceneManager::LoadScene("Game");
}

void MainManager_Game::OnDestroy() {
    // The next scene's controller may already have put itself into Instance; clearing it without
    // the test would lose that one.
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
    const auto* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_LevelCatalog);
    // Level 0 and below, or a level past the end of the list, pays nothing, as does an empty entry
    // or one without a BaseLevel. Level 1 is entry 0.
    if (!catalog || level < 1 || static_cast<std::size_t>(level) > catalog->LevelObjList.size()) return 0;
    const auto& levelObj = catalog->LevelObjList[static_cast<std::size_t>(level - 1)];
    const BaseLevel* paying = levelObj ? levelObj->GetComponent<BaseLevel>() : nullptr;
    return paying ? paying->GetCoin : 0;
}
