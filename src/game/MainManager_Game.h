// The controller of every game scene: builds the scene's managers, starts the run and drives its status through level changes, stage clear and game over.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "game/GAME_STATUS.h"
#include "game/GAME_TYPE.h"
#include "puzzle/PuzzleSetClass.h"
#include "title/MainManager.h"

class CanvasGame;
class GameMode;

class MainManager_Game : public MainManager {
    ENGINE_COMPONENT(MainManager_Game)

    // The controller of the current scene, set when it is created.
    static inline engine::Ref<MainManager_Game> Instance;

    GAME_STATUS CURRENT_GAME_STATUS = GAME_STATUS::Begin;
    engine::Ref<engine::GameObject> GameManagerObj;
    engine::Ref<engine::GameObject> CameraManagerObj;
    engine::Ref<engine::GameObject> UIManagerObj;
    bool tutorialMode = false;
    engine::Ref<engine::GameObject> TutorialEventObj;
    // The run just set a new best.
    bool bestscoreResult = false;
    // The run just unlocked at least one medal.
    bool unlockMedal = false;
    // Coins earned by this run so far, shown by the coin panel.
    std::int32_t GameGetCoin = 0;
    // The level at which this scene's run started.
    std::int32_t StartLevel_Coin = 0;
    bool previewMode = false;
    engine::Ref<engine::GameObject> PreviewEventObj;
    std::int32_t ReviewCallLevel = 10;
    // Set by the player line when an enemy reaches it while the run is active.
    bool gameoverCatch = false;
    // The game over has been processed; it happens at most once per scene.
    bool gameoverComplate = false;
    GAME_TYPE CURRENT_GAME_TYPE = GAME_TYPE::Arcade;

    // Puzzle and puzzle-editor state, driven by the puzzle stage logic.
    engine::Ref<engine::GameObject> PuzzleEventObj;
    std::int32_t CurrentShotCount = 0;
    std::int32_t MaxShotCount = 0;
    bool TurnShotFlag = false;
    bool PuzzleResult = false;
    engine::Ref<engine::GameObject> ClearPuzzleObj;
    bool EditFlag = false;
    bool EditTurnFlag = false;
    engine::Ref<engine::GameObject> PuzzleEditObj;
    std::int32_t SelectedNum = 0;
    bool EditShotFlag = false;
    std::int32_t EditShotCount = 1;
    // The editor's arrangement as its last test started.
    std::vector<PuzzleSetClass> EditPuzzleData;

    MainManager_Game();
    ~MainManager_Game() override;

    // Start-up of an Arcade and a Quick scene; what differs (the music) is the mode's.
    void initGame();
    void initGame_Quick() { initGame(); }
    // Start-up of the preview scene: the managers without advertising, the title music, then PreviewStart.
    void initPreview();
    // Time scale 1, the UI locked, the run Active, and the preview's script.
    void PreviewStart();
    // Start-up of the tutorial scene: the managers without advertising, the title music, then TutorialStart.
    void initTutorial();
    // Time scale 1, the UI locked, the run Active, and the tutorial's script.
    void TutorialStart();
    void StartTitleBgm();
    void StartBGM_Quick();
    void GameStart();

    // The puzzle stages: start-up, the stage's start and end, and what the editor asks of the field.
    void initGame_Puzzle();
    // Creates the stage of the carried stage id, or the editor in the editor scene.
    void GameStart_Puzzle();
    // Counts a play when the mode was started fresh from the title; time scale 1, status Active.
    void GameStart_PuzzleSet();
    void StartBGM_Puzzle();
    void StageClear_Puzzle();
    // Marks the stage cleared and pays its first-clear coins; a stage cleared before pays nothing.
    void Save_Puzzle();
    void MedalCheck_Puzzle();
    void PuzzleRetry();
    void NextStageScene_Puzzle();
    // Every enemy on the field leaves without a kill.
    void PuzzleReset();
    // Snapshots every enemy on the field into EditPuzzleData.
    void GetPuzzle();
    // Recreates the enemies of EditPuzzleData.
    void RebuildingPuzzle();
    // True exactly while the run is Active.
    bool GameCheck() const { return CURRENT_GAME_STATUS == GAME_STATUS::Active; }
    // The level's spawner is done and no enemy is left: next level or stage clear. Ignored unless Active.
    void LevelEnd();
    void NextLevel();
    void NextLevel_Quick();
    void StageClear();
    void Gameover();
    void StartLimitBreak();
    void EndLimitBreak();
    void rankingUIReset();
    // Opens the store-review prompt; the record remembers it once the prompt was shown.
    void ReviewCall();
    // Shares the result screen as a picture; the share button has locked the UI, and the end of the
    // share restores the panel and unlocks it.
    void Share();

    // Retry, pause and leaving; every scene change goes through a timed sequence on the real clock.
    void ToRetry();
    void ToRetryLevel();
    void Pause();
    void EndPause();
    void Pause_Rule();
    void EndPause_Rule();
    void EndGameFromPause();
    void ToNextStage();

    // Catalog indices of the medals this scene's run unlocked, in catalog order.
    const std::vector<int>& UnlockedMedals() const { return unlockedMedals_; }
    // The mode chosen at start; null before the scene started.
    GameMode* Mode() const { return mode_.get(); }
    // The game canvas of the scene, or null.
    static CanvasGame* Canvas();
    // Levels of the Arcade catalog.
    static std::size_t ArcadeLevelCount();

    // Run end: the player record's play count, bests, medals and coins.
    void PlayCountSave();
    void BSSave();
    void BSSave_Quick();
    void MedalCheck();
    void MedalCheck_Quick();
    void GetCoinAdd(int level);
    void GetCoinAdd_NoneSave(int level);
    void GetCoinAdd_Quick(float time);

    // Timed sequences; their waits are on the unscaled clock so they run on while the game is paused.
    virtual engine::Sequence StageStartCol();
    virtual engine::Sequence StageStartCol_Quick();
    virtual engine::Sequence GameoverCol();
    virtual engine::Sequence GameoverCol_Quick();
    virtual engine::Sequence GameoverCol_Puzzle();
    virtual engine::Sequence NextLevelCol();
    virtual engine::Sequence NextLevelCol_Quick();
    virtual engine::Sequence ChangeBGMCol();
    virtual engine::Sequence ChangeBGM_Puzzle();
    virtual engine::Sequence StageClearCol();
    virtual engine::Sequence StageClearBGMCol();
    virtual engine::Sequence ToNextStageCol();
    virtual engine::Sequence ToRetryCol();
    virtual engine::Sequence ToRetryCol_Ads();
    virtual engine::Sequence ToRetryLevelCol();
    virtual engine::Sequence ToRetryLevelCol_Ads();
    virtual engine::Sequence EndGameFromPauseCol();
    virtual engine::Sequence NextStageScene_PuzzleCol();
    virtual engine::Sequence StageClearCol_Puzzle();

    // Shared steps of the modes.
    // The player line was hit: one more run towards the next advert, its sound and the big shake.
    void RunLostEffects();
    // Time scale 0 and status Pause; the shot buttons and the level texts go.
    void FreezeForPanel();
    // Arcade and Quick: Space, or a window without the focus, presses the pause button while it shows.
    void PauseFromKeyboardOrFocus();
    // Shows the curtain and fades it in over `seconds` of real time.
    void CurtainDown(float seconds = 0.5f);
    // The store review after a game over: once per player, after at least ReviewCallLevel levels, never in exhibition mode.
    void OfferReview();
    // Presentation of the run's start and of each Arcade level.
    void ShowLevelBanner(int level);
    void ShowLevelTitle(int level);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // Creation: the controller's start-up runs when the scene's first frame starts it.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Instantiates a manager template; a missing template is logged and skipped.
    engine::GameObject* CreateManager(const engine::Ref<engine::GameObject>& templateObj, const char* what);
    void CreateManagers(bool advertising = true);
    // The preview and the tutorial: start level 1, the managers without advertising and the title music;
    // then time scale 1, the UI locked, the run Active and the scene's script.
    void StartScriptedScene();
    void StartScript(const engine::Ref<engine::GameObject>& script, const char* what);
    void CheckMedals(bool quick);
    // The game over of Arcade and Quick; the mode gives the result panel and what follows it.
    engine::Sequence GameoverSteps();
    // The medal and coin notices of a finished run.
    void ShowRunNotices();
    // An interstitial advert first when the run count asks for one; then the given sequence.
    engine::Sequence AdvertThen(engine::Sequence next);
    // Curtain down, the music faded unless it is the main music, then the scene; a scene that cannot
    // be loaded leaves this one as it was.
    engine::Sequence LeaveTo(const char* scene, float wait, bool fadeMusic);
    bool UseAdvert() const;

    std::unique_ptr<GameMode> mode_;
    // The puzzle scene started with no play time carried over: its first stage counts a play.
    bool puzzleFreshRun_ = false;
    std::vector<int> unlockedMedals_;
    // The status a leave to the title started from, for a title scene that cannot be loaded.
    GAME_STATUS leftFrom_ = GAME_STATUS::Begin;
    // Coins of Arcade level `level` (1-based); 0 when the level pays none or is not in the catalog.
    std::int32_t LevelCoins(int level) const;
};
