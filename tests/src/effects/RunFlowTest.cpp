/*
 * Plays whole runs of the game scenes without a window and checks what each ending or button
 * leaves behind: panel texts, coins, save files, carry-over figures, time scale and music. A test
 * calls Launch first, whose callback sets the carry-over record before the scene loads, then lets
 * the opening pass, ends or pauses the run, and taps a drawn button. After a retry it waits for a
 * new controller. Canvas() and Controller() look up the current scene's objects on each call, so a
 * reference taken before a reload must not be used after it.
 */
#include "RunFlowFixture.h"

#include <cstdlib>
#include <memory>

#include "effects/LimitBreakText.h"
#include "effects/PauseButtonGroup.h"
#include "effects/PauseGroup.h"
#include "effects/ResultGroup_Quick.h"
#include "engine/assets/ResourceCache.h"
#include "engine/core/Log.h"
#include "engine/render/RenderService.h"
#include "core/ScriptableManager.h"
#include "progress/GetCoinGroup.h"
#include "progress/MedalUnlockGroup.h"
#include "script/TypeText.h"
#include "title/RuleButton_Game.h"
#include "title/RuleGroup_Game.h"
#include "script/WideText_StageMain.h"
#include "ui/ExtendUI_FadeGroup.h"

namespace runflow_test {
namespace {

using RunFlowTest = RunFlowFixture;

// Level 30 ends in StageClear instead of leading to a next level. The test pins down the timing of
// the clear: the result panel, then the unlock, then the coin notice, with payment and saving
// already done at the start.
TEST_F(RunFlowTest, ClearingTheLastArcadeLevelPaysAndSavesOnceAndShowsTheResultWithoutRetryLevel) {
    Launch("Game", [](Takeover& t) { t.StartLevelId = 30; });
    driver.RunSeconds(4.6);
    // Read before LevelEnd, because the coins are paid inside that call.
    const int coins = Record().Coin;
    Controller().LevelEnd();
    ASSERT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::StageClear);
    EXPECT_EQ(Controller().GameGetCoin, 160) << "level 30 pays 10 + 5 x 30";
    EXPECT_EQ(Record().Coin, coins + 160);
    EXPECT_EQ(Record().BSLevel, 30);
    // A map of file paths to last write times. Comparing it again at the end detects a rewritten
    // file as well as a new one.
    const auto saved = SaveFiles();

    // Every wait of the clear is on the real clock: a paused time scale changes nothing.
    engine::Time::SetTimeScale(0);
    // The two steps bracket the moment: still hidden at 7.3 s, shown at 7.45 s.
    driver.RunSeconds(7.3);
    EXPECT_FALSE(Shown(Canvas().m_ResultGroup));
    driver.RunSeconds(0.15);
    ASSERT_TRUE(Shown(Canvas().m_ResultGroup)) << "7.4 s of real time after the clear";
    EXPECT_FALSE(Shown(Canvas().m_ResultGroup->RetryLevelButton)) << "no level to retry after a clear";
    EXPECT_TRUE(Shown(Canvas().m_ResultGroup->BackToTitleButton));
    EXPECT_TRUE(Shown(Canvas().m_ResultGroup->ClearTextObj));
    EXPECT_EQ(Canvas().m_ResultGroup->text->text, "Level 30");
    EXPECT_EQ(Canvas().m_ResultGroup->text_best->text, "30 cleared");
    EXPECT_TRUE(Shown(Canvas().BestScoreObj));
    EXPECT_TRUE(UIManager_Game::Locked());
    driver.RunSeconds(1.0);
    EXPECT_FALSE(UIManager_Game::Locked()) << "the panel takes touches 1 s after it appears";
    EXPECT_FALSE(Shown(Canvas().m_GetCoinGroup));
    // The coin notice has its own later start: it is hidden 8.45 s after the clear and shown by
    // 9.45 s.
    driver.RunSeconds(1.0);
    ASSERT_TRUE(Shown(Canvas().m_GetCoinGroup));
    EXPECT_EQ(Canvas().m_GetCoinGroup->coin->text, "+ 160");

    // Leaves time for a late second payment or save to show up.
    driver.RunSeconds(3);
    EXPECT_EQ(Record().Coin, coins + 160) << "paid once";
    EXPECT_EQ(SaveFiles(), saved) << "saved once, at the clear";
}

// The panel names the level reached, while the best counts finished levels, so losing on level 1
// gives 1 and 0.
TEST_F(RunFlowTest, ALossOnTheFirstLevelSaysLevel1AndNoneCleared) {
    Launch("Game");
    LoseAndWaitForResult();
    const ResultGroup& result = *Canvas().m_ResultGroup;
    EXPECT_EQ(result.text->text, "Level 1");
    EXPECT_EQ(result.text_retryLevel->text, "Retry Level 1");
    EXPECT_EQ(result.text_best->text, "0 cleared");
    EXPECT_EQ(Record().BSLevel, 0) << "the stored best stays a count of finished levels";
}

// One run goes through both buttons. A level retry restarts level 12 with the figures carried on
// and one continue counted; a full retry goes back to level 1 with the figures at zero and one
// more play counted.
TEST_F(RunFlowTest, RetryLevelKeepsTheRunAndAFullRetryStartsANewOne) {
    Launch("Game", [](Takeover& t) {
        t.StartLevelId = 12;
        t.CurrentPlayTime = 100;
        // 5 hits from 10 shots give the 50% expected on the result panel.
        t.CurrentHitCount = 5;
        t.CurrentShotCount = 10;
    });
    const int plays = Record().PlayCount;
    EXPECT_EQ(plays, 0) << "a level retry's scene counts no play";
    LoseAndWaitForResult();
    ResultGroup& result = *Canvas().m_ResultGroup;
    EXPECT_EQ(result.text->text, "Level 12") << "the level reached, which the retry-level button restarts";
    EXPECT_EQ(result.text_retryLevel->text, "Retry Level 12");
    EXPECT_EQ(result.text_best->text, "11 cleared") << "the best is counted in finished levels";
    EXPECT_EQ(result.text_rate->text, "50%");
    TapOn(*result.RetryLevelButton);
    // WaitForReload remembers the controller present when it is called, so it has to be called
    // before the reload happens; called later, it would wait for another one.
    ASSERT_TRUE(WaitForReload(2));
    driver.Step();
    EXPECT_EQ(Shots().CurrentLevel, 12);
    EXPECT_EQ(Carry().CurrentContinueCount, 1);
    // The time of the lost attempt is added to the 100 s carried in, so only a lower bound is
    // certain.
    EXPECT_GE(Carry().CurrentPlayTime, 100.0f);
    EXPECT_EQ(Carry().CurrentHitCount, 5);
    EXPECT_EQ(Carry().CurrentShotCount, 10);
    EXPECT_EQ(Record().PlayCount, plays);

    LoseAndWaitForResult();
    // The panel is fetched again because the earlier reference belongs to the scene that was
    // replaced.
    TapOn(*Canvas().m_ResultGroup->RetryButton);
    ASSERT_TRUE(WaitForReload(2));
    driver.Step();
    EXPECT_EQ(Shots().CurrentLevel, 1);
    EXPECT_EQ(Carry().CurrentContinueCount, 0);
    // Not exactly zero, since the new scene has already run a frame.
    EXPECT_LT(Carry().CurrentPlayTime, 0.1f);
    EXPECT_EQ(Carry().CurrentHitCount, 0);
    EXPECT_EQ(Carry().CurrentShotCount, 0);
    EXPECT_EQ(Record().PlayCount, plays + 1) << "a new run counts a play";
}

// In Quick the retry-level button starts a fresh run: the type stays Quick, but the start level,
// continues, hits and time are back at their initial values. The figures set at launch are above
// zero so that the reset can be seen.
TEST_F(RunFlowTest, QuickRetryIsANewRun) {
    Launch("Game_Quick", [](Takeover& t) {
        t.CurrentPlayTime = 50;
        t.CurrentHitCount = 5;
        t.CurrentShotCount = 10;
    });
    EXPECT_TRUE(Shown(Canvas().m_TimerTextGroup));
    LoseAndWaitForResult();
    ResultGroup_Quick& result = *Canvas().m_ResultGroup_Quick;
    ASSERT_TRUE(Shown(Canvas().m_ResultGroup_Quick));
    EXPECT_FALSE(Shown(Canvas().m_ResultGroup));
    EXPECT_FALSE(Shown(Canvas().m_TimerTextGroup));
    EXPECT_FALSE(Shown(result.text)) << "no level line in Quick";
    TapOn(*result.RetryLevelButton);
    ASSERT_TRUE(WaitForReload(2));
    driver.Step();
    EXPECT_EQ(Controller().CURRENT_GAME_TYPE, GAME_TYPE::Quick);
    EXPECT_EQ(Carry().StartLevelId, 1);
    EXPECT_EQ(Carry().CurrentContinueCount, 0);
    EXPECT_EQ(Carry().CurrentHitCount, 0);
    EXPECT_LT(Carry().CurrentPlayTime, 0.1f);
}

// The pause panel's end button, with and without a title scene to go to.
TEST_F(RunFlowTest, LeavingFromThePausePanelLoadsTheTitleAtTimeScaleZero) {
    Launch("Game");
    // A marker in place of the title scene, which would set its own time scale.
    bool titleBuilt = false;
    // The callback writes to a local through a reference, so it may only run while this test body
    // does.
    driver.GetWorld().RegisterScene("Title", [&titleBuilt] {
        titleBuilt = true;
        return true;
    });
    EXPECT_FALSE(Shown(Canvas().m_PauseButtonGroup)) << "shown only once the start has been presented";
    driver.RunSeconds(4.6);
    ASSERT_TRUE(Shown(Canvas().m_PauseButtonGroup));
    TapOn(Canvas().m_PauseButtonGroup->GetGameObject());
    driver.Step();
    ASSERT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Pause);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown(Canvas().m_PauseGroup));
    EXPECT_FALSE(Shown(Canvas().m_TouchBulletGroup));
    // The time scale is already 0 here, so the way to the title cannot depend on scaled time.
    TapOn(*Canvas().m_PauseGroup->EndGameButton);
    driver.Step();
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Event);
    driver.RunSeconds(0.7);
    EXPECT_TRUE(titleBuilt);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the title sets its own time scale";
    // The reference to the controller turns empty once its scene is gone.
    EXPECT_FALSE(MainManager_Game::Instance) << "the game scene is gone";
}

TEST_F(RunFlowTest, WithoutATitleSceneLeavingSaysSoAndGivesThePanelBack) {
    // The game's data without its title scene.
    const std::string data = std::filesystem::absolute(engine::Platform::DataDirectory()).string();
    testing_support::TempDir noTitle;
    // Every top-level entry except scenes is linked as a whole. The iterator starts from an
    // absolute path, so the link targets do not depend on the folder that holds the links.
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().filename() != "scenes")
            std::filesystem::create_directory_symlink(entry.path(), noTitle.Path() + "/" + entry.path().filename().string());
    // scenes has to be a real folder, filled link by link, because a link to the original would
    // bring Title.json back.
    std::filesystem::create_directory(noTitle.Path() + "/scenes");
    for (const auto& entry : std::filesystem::directory_iterator(data + "/scenes"))
        if (entry.path().filename() != "Title.json")
            std::filesystem::create_symlink(entry.path(), noTitle.Path() + "/scenes/" + entry.path().filename().string());
    // Set before Launch, which sets the game up and loads the scene.
    engine::ResourceCache::Of(driver.GetWorld()).SetDataDirectory(noTitle.Path());
    Launch("Game");
    driver.RunSeconds(4.6);
    TapOn(Canvas().m_PauseButtonGroup->GetGameObject());
    driver.Step();
    TapOn(*Canvas().m_PauseGroup->EndGameButton);
    // Longer than the 0.7 s in which the test above reaches its title scene, so the failed load
    // has happened by now.
    driver.RunSeconds(1.5);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Title") ||
                engine::Log::Contains(engine::LogLevel::Warning, "Title"));
    // Leaving moved the status to Event; after the failure it has to be Pause again, or the
    // panel's buttons would lead nowhere.
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Pause);
    EXPECT_TRUE(Shown(Canvas().m_PauseGroup));
    TapOn(*Canvas().m_PauseGroup->EndPauseButton);
    driver.Step();
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Active) << "the panel answers again";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Ends the run at 0.5 s, earlier than LoseAndWaitForResult does, which first waits 1.1 s for the
// opening to unlock the UI. At 1.5 s that moment has passed and the lock must still hold.
TEST_F(RunFlowTest, ARunLostDuringItsOpeningKeepsItsLock) {
    Launch("Game");
    driver.RunSeconds(0.5);
    Controller().gameoverCatch = true;
    driver.RunSeconds(1.0);
    EXPECT_TRUE(UIManager_Game::Locked()) << "the opening does not unlock a run that has ended";
    // At 3.5 s the stage title has to be gone and the result showing, so the opening does not draw
    // over the ended run.
    driver.RunSeconds(2.0);
    EXPECT_FALSE(Shown(Canvas().m_StageTitleText));
    EXPECT_TRUE(Shown(Canvas().m_ResultGroup));
}

// The pause button and the rules button act only in active play with the UI unlocked.
TEST_F(RunFlowTest, PauseAndRulesButtonsActOnlyInUnlockedActivePlay) {
    Launch("Game");
    driver.RunSeconds(4.6);
    PauseButtonGroup& pause = *Canvas().m_PauseButtonGroup;
    RuleButton_Game& rules = *Canvas().m_RuleButton;
    // Each condition is tested alone: first locked during active play, then unlocked outside it.
    // The handlers are called directly, so a refusal comes from the handler and not from a tap
    // that missed.
    UIManager_Game::Lock();
    pause.click(nullptr);
    rules.click(nullptr);
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Active) << "locked";
    UIManager_Game::Unlock();
    Controller().CURRENT_GAME_STATUS = GAME_STATUS::LevelChangeInterval;
    pause.click(nullptr);
    rules.click(nullptr);
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::LevelChangeInterval) << "not in active play";

    Controller().CURRENT_GAME_STATUS = GAME_STATUS::Active;
    // With both conditions met the same call does pause, which shows that the refusals above were
    // not a dead button.
    rules.click(nullptr);
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Pause);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ASSERT_TRUE(Shown(Canvas().m_RuleGroup));
    TapOn(Canvas().m_RuleGroup->GetGameObject());
    driver.Step();
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Active);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(Canvas().m_RuleGroup));
}

// A scene and the seconds after LevelEnd at which the pause button has to be back: 0.55 in arcade
// play, 0.05 in Quick.
struct PauseAgainCase {
    const char* scene;
    double nextLevelShowsAfter;
};

class PauseAgainTest : public RunFlowFixture, public ::testing::WithParamInterface<PauseAgainCase> {};

// After a resume the pause button stays hidden for the rest of the level, and the next level
// brings it back. The resume goes through the back key and also has to write the save.
TEST_P(PauseAgainTest, ThePauseButtonComesBackOnlyWithTheNextLevel) {
    Launch(GetParam().scene);
    driver.RunSeconds(4.6);
    TapOn(Canvas().m_PauseButtonGroup->GetGameObject());
    driver.Step();
    // Taken while paused, so a difference after the resume comes from the resume itself.
    const auto before = SaveFiles();
    driver.Key(engine::KeyCode::Escape);
    driver.Step();
    ASSERT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Active) << "the back key resumes";
    EXPECT_NE(SaveFiles(), before) << "resuming saves the record";
    EXPECT_TRUE(Shown(Canvas().m_TouchBulletGroup));
    // Two seconds of resumed play show that the button is really withheld and not just late.
    driver.RunSeconds(2);
    EXPECT_FALSE(Shown(Canvas().m_PauseButtonGroup));
    Controller().LevelEnd();
    driver.RunSeconds(GetParam().nextLevelShowsAfter);
    EXPECT_TRUE(Shown(Canvas().m_PauseButtonGroup));
}

INSTANTIATE_TEST_SUITE_P(Modes, PauseAgainTest,
                         ::testing::Values(PauseAgainCase{"Game", 0.55}, PauseAgainCase{"Game_Quick", 0.05}));

// One retry: the level the run starts on, which button is tapped, and the expected fate of the
// music.
struct MusicCase {
    int startLevel;
    bool retryLevel;
    // Whether the music the run had is still the one recorded when the next scene starts.
    bool kept;
};

class RetryMusicTest : public RunFlowFixture, public ::testing::WithParamInterface<MusicCase> {};

// Main music runs on into the next scene; the hard music fades on a retry and comes back anew, and a
// retry of the level keeps whatever plays.
TEST_P(RetryMusicTest, MusicIsKeptOrFadedAcrossARetry) {
    const MusicCase c = GetParam();
    Launch("Game", [&c](Takeover& t) { t.StartLevelId = c.startLevel; });
    // The music recorded for the running scene, kept to compare with the record after the tap.
    const SoundEnum music = Carry().TakeoverSoundEnum;
    LoseAndWaitForResult();
    // Clears the list of sounds played, so that WasPlayed below answers only for what starts after
    // the tap.
    Sound().ClearPlayed();
    TapOn(c.retryLevel ? *Canvas().m_ResultGroup->RetryLevelButton : *Canvas().m_ResultGroup->RetryButton);
    // The tap takes effect in this frame. The record is compared before the reload, because the
    // new scene may set it again.
    driver.Step();
    EXPECT_EQ(Carry().TakeoverSoundEnum == music, c.kept);
    ASSERT_TRUE(WaitForReload(2));
    driver.Step();
    if (c.kept) {
        EXPECT_FALSE(Sound().WasPlayed(music)) << "the music plays on, not from its start";
    } else {
        EXPECT_EQ(Carry().TakeoverSoundEnum, SoundEnum::BGM_Main);
        EXPECT_TRUE(Sound().WasPlayed(SoundEnum::BGM_Main)) << "the new run starts its own music";
    }
}

// From level 1 both buttons keep the music. From level 20 a full retry drops it and returns to
// BGM_Main, while a level retry keeps it.
INSTANTIATE_TEST_SUITE_P(Retries, RetryMusicTest,
                         ::testing::Values(MusicCase{1, false, true}, MusicCase{1, true, true},
                                           MusicCase{20, false, false}, MusicCase{20, true, true}));

// A scene, a start level and the number of review prompts expected after the first loss.
struct ReviewCase {
    const char* scene;
    int startLevel;
    int prompts;
};

class StoreReviewTest : public RunFlowFixture, public ::testing::WithParamInterface<ReviewCase> {};

// Losing on level 11 means ten finished levels and brings the prompt; losing on level 10 means
// nine and does not. A second loss with the same record must not ask again.
TEST_P(StoreReviewTest, OfferedOnceAfterTenArcadeLevels) {
    const ReviewCase c = GetParam();
    Launch(c.scene, [&c](Takeover& t) { t.StartLevelId = c.startLevel; });
    int asked = 0;
    // Counts the URLs the game asks to open, which is how a prompt shows itself here.
    engine::Platform::SetURLHandler([&asked](const std::string&) {
        ++asked;
        return true;
    });
    // Raises the level figure past ten, so that the missing prompt in Quick is due to the mode and
    // not to a short run.
    if (Controller().CURRENT_GAME_TYPE == GAME_TYPE::Quick) Shots().BeforeLevel = 12;
    LoseAndWaitForResult();
    EXPECT_EQ(asked, c.prompts);
    // The prompt is also counted in the player's record, which outlasts the scene reload.
    EXPECT_EQ(Record().ReviewCall, c.prompts);
    TapOn(*Canvas().m_ResultGroup->RetryLevelButton);
    if (Controller().CURRENT_GAME_TYPE == GAME_TYPE::Quick) return;
    ASSERT_TRUE(WaitForReload(2));
    driver.Step();
    LoseAndWaitForResult();
    EXPECT_EQ(asked, c.prompts) << "at most once per player";
    engine::Platform::SetURLHandler({});
}

INSTANTIATE_TEST_SUITE_P(Runs, StoreReviewTest,
                         ::testing::Values(ReviewCase{"Game", 10, 0}, ReviewCase{"Game", 11, 1},
                                           ReviewCase{"Game_Quick", 1, 0}));

}  // namespace
}  // namespace runflow_test

namespace runflow_test {
namespace {

// Pictures of the panels for a person to look at: written when ZINTRA_SCREENSHOT_DIR names a folder.
TEST_F(RunFlowTest, PanelPictures) {
    const char* dir = std::getenv("ZINTRA_SCREENSHOT_DIR");
    // GTEST_SKIP returns from the test and reports it as skipped, so dir is not null below.
    if (!dir) GTEST_SKIP() << "set ZINTRA_SCREENSHOT_DIR to write the panel pictures";
    Launch("Game", [](Takeover& t) {
        t.StartLevelId = 12;
        t.CurrentPlayTime = 321.5f;
        t.CurrentShotCount = 40;
        t.CurrentHitCount = 31;
    });
    engine::RenderService& render = engine::RenderService::Of(driver.GetWorld());
    driver.RunSeconds(4.6);
    Shots().LimitBreak();
    driver.RunSeconds(1.5);
    EXPECT_TRUE(Shown(Canvas().m_LimitBreakText));
    EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/limitbreak.png", 1080, 1920));
    driver.RunSeconds(4);
    TapOn(Canvas().m_PauseButtonGroup->GetGameObject());
    // Runs a frame so the pause panel is up before the picture is taken.
    driver.Step();
    EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/pause.png", 1080, 1920));
    TapOn(*Canvas().m_PauseGroup->EndPauseButton);
    LoseAndWaitForResult();
    EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/result_arcade.png", 1080, 1920));
}

// Takes one picture 2.5 s after the clear, before the result panel appears at 7.4 s, and one at
// 9.5 s, with the panel up.
TEST_F(RunFlowTest, StageClearPictures) {
    const char* dir = std::getenv("ZINTRA_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set ZINTRA_SCREENSHOT_DIR to write the panel pictures";
    Launch("Game", [](Takeover& t) { t.StartLevelId = 30; });
    engine::RenderService& render = engine::RenderService::Of(driver.GetWorld());
    driver.RunSeconds(4.6);
    Controller().LevelEnd();
    driver.RunSeconds(2.5);
    EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/clear.png", 1080, 1920));
    driver.RunSeconds(7);
    EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/result_clear.png", 1080, 1920));
}

}  // namespace
}  // namespace runflow_test

namespace runflow_test {
namespace {

// Builds a catalog entry from a name, the figure it is judged by and the count that unlocks it;
// other fields keep their defaults.
MedalData Medal(const char* name, MedalData::MedalType type, int count) {
    MedalData medal;
    medal.MedalName = name;
    medal._MedalType = type;
    medal.Count = count;
    return medal;
}

// A run lost on level 12 has 11 finished levels, so of two neighbouring thresholds 11 unlocks and
// 12 does not.
TEST_F(RunFlowTest, MedalsUnlockOnTheirExactThresholdsAndTheNoticeNamesThem) {
    auto medals = std::make_unique<MedalDataCatalog>();
    using Type = MedalData::MedalType;
    medals->_MedalDataList = {Medal("First Run", Type::PlayCount, 1), Medal("Eleven Down", Type::FinalClearCount, 11),
                              Medal("Twelve Down", Type::FinalClearCount, 12)};
    Launch("Game", [](Takeover& t) { t.StartLevelId = 12; });
    // Replaces the game's catalog before the loss, when medals are judged. The manager gets a
    // plain pointer; ownership stays with medals.
    ScriptableManager::Instance()._MedalDataCatalog = medals.get();
    LoseAndWaitForResult();
    // MedalArray uses the same index as the catalog list, so entry 0 is First Run.
    EXPECT_EQ(Record().MedalArray[0], 1);
    EXPECT_EQ(Record().MedalArray[1], 1) << "11 levels finished reach a count of 11";
    EXPECT_EQ(Record().MedalArray[2], 0);
    ASSERT_TRUE(Shown(Canvas().m_MedalUnlockGroup));
    // Names appear in catalog order with the dot between them, and the medal still locked is left
    // out.
    EXPECT_EQ(Canvas().m_MedalUnlockGroup->medalNames->text, "First Run  \u00B7  Eleven Down");
    EXPECT_EQ(Canvas().m_MedalUnlockGroup->heading->text, "2 MEDALS UNLOCKED");
    EXPECT_FALSE(Controller().unlockMedal) << "the notice takes the flag";
    EXPECT_TRUE(Sound().WasPlayed(SoundEnum::SE_Unlock));
}

}  // namespace
}  // namespace runflow_test
