// A puzzle stage played through the real scene: the openings, the shot budget, the judgement after the last shot, the rewards of a clear and the retry.
#include "src/puzzle/PuzzleSceneFixture.h"

#include "ads/AdsManager.h"
#include "ads/TestAdsProvider.h"
#include "audio/SoundManager.h"
#include "core/MedalDataCatalog.h"
#include "core/ScriptableManager.h"
#include "progress/GetCoinGroup.h"
#include "progress/MedalUnlockGroup.h"
#include "script/TypeText.h"
#include "share/ScreenShare.h"
#include "share/ShareBridge.h"
#include "share/ShareButton.h"

namespace puzzle_test {
namespace {

using PuzzleStageTest = PuzzleSceneFixture;

constexpr float kMiss = 1.3f;  // a lane no stage enemy of stage 1 stands in

TEST_F(PuzzleStageTest, AFirstClearOpensWithTheWelcomeCountsOnePlayPaysAndShowsTheResult) {
    LaunchStage(0);
    // Taken before the opening ends, because the play is counted during the opening. The same
    // number serves again after Next, where the count must still be plays + 1.
    const int plays = Record().PlayCount;
    // The long opening: the welcome line names the stage one-based.
    ASSERT_TRUE(driver.RunUntil([&] { return Shown(Canvas().m_PuzzleWelcomeText); }, 4));
    driver.RunSeconds(1.2);
    EXPECT_EQ(Canvas().m_PuzzleWelcomeText->text->text, "Level 1");
    ASSERT_TRUE(WaitForShots());
    EXPECT_TRUE(Shown(Canvas().m_RetryPuzzleButton));
    // The strip's text is the number of shots left, not fired. Stage 1 has a budget of one, so it
    // reads "1" here and the group is hidden after the first shot.
    EXPECT_EQ(Canvas().m_TouchBulletGroup->CountText->text, "1");
    EXPECT_EQ(Record().PlayCount, plays + 1);
    EXPECT_EQ(LiveEnemies(), 1);

    // Read just before the shot, so the later difference is the reward of this clear alone.
    const int coins = Record().Coin;
    Fire(1, 0.0f);
    EXPECT_EQ(Controller().CurrentShotCount, 1);
    EXPECT_FALSE(Shown(Canvas().m_TouchBulletGroup));
    // Nothing is decided before 1.25 s have passed.
    driver.RunSeconds(1.0);
    // At 1.0 s the status must still be Active. The next wait allows another 0.5 s, so the
    // judgement is pinned between 1.0 and 1.5 s after the shot, around the 1.25 s it should take.
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Active);
    // The stage title has typed itself out meanwhile.
    EXPECT_EQ(Canvas().m_StageTitleText->text->text, "Level 1");
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS == GAME_STATUS::StageClear; }, 0.5));
    EXPECT_EQ(Record().PuzzleClearArray[0], 1);
    // The expected reward comes from the catalogue entry of the stage, so a change of the coin
    // amount there does not break the test.
    EXPECT_EQ(Record().Coin, coins + ScriptableManager::Instance()._Catalog_Puzzle->_PuzzleDataList[0].FirstGetCoin);
    EXPECT_FALSE(Shown(Canvas().m_RetryPuzzleButton));
    // The clear status is set before the result panel can be used. Its objects are checked, and
    // Next is tapped, only after the UI lock is gone.
    ASSERT_TRUE(driver.RunUntil([&] { return !UIManager_Game::Locked(); }, 3));
    EXPECT_TRUE(Shown(Canvas().m_PuzzleResultGroup));
    EXPECT_TRUE(Shown(Canvas().m_PuzzleResultGroup->FirstClearObj));
    EXPECT_TRUE(Shown(Canvas().m_PuzzleResultGroup->NextLevelButton));
    EXPECT_EQ(Canvas().m_PuzzleResultGroup->LevelText->text, "Level 1");
    EXPECT_TRUE(Shown(Canvas().m_GetCoinGroup));

    // Next: the next stage with the long opening and no new play.
    TapOn(*Canvas().m_PuzzleResultGroup->NextLevelButton);
    ASSERT_TRUE(WaitForReload(2));
    // Stage ids count from zero while titles count from one: id 1 is shown as "Level 2".
    EXPECT_EQ(Carry().CurrentStageId, 1);
    ASSERT_TRUE(WaitForShots());
    driver.RunSeconds(1.0);
    EXPECT_EQ(Canvas().m_StageTitleText->text->text, "Level 2");
    EXPECT_EQ(Record().PlayCount, plays + 1);
}

TEST_F(PuzzleStageTest, ASecondClearPaysNothingShowsNoCoinsAndStillChecksMedals) {
    LaunchStage(0);
    // Marks the stage as cleared before the shot, so the clear below takes the path of a repeated
    // clear.
    Record().PuzzleClearArray[0] = 1;
    // A medal for stage 1 that the record does not hold yet.
    MedalDataCatalog medals;
    MedalData medal;
    medal.MedalName = "First steps";
    medal._MedalType = MedalData::MedalType::FinalClearCount;
    medal._Mode = MedalData::MedalMode::Puzzle;
    // One cleared puzzle stage is enough for this medal, and the line above has put exactly that
    // into the record.
    medal.Count = 1;
    medals._MedalDataList = {medal};
    ScriptableManager::Instance()._MedalDataCatalog = &medals;
    // Empties every slot but keeps the length of the array. The 1 found in slot 0 at the end can
    // then only come from this clear.
    Record().MedalArray.assign(Record().MedalArray.size(), 0);
    const int coins = Record().Coin;

    ASSERT_TRUE(WaitForShots());
    Fire(1, 0.0f);
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS == GAME_STATUS::StageClear; }, 2));
    ASSERT_TRUE(driver.RunUntil([&] { return !UIManager_Game::Locked(); }, 3));
    driver.Step();
    EXPECT_EQ(Record().Coin, coins);
    // No coin is earned, so the coin group and the first-clear mark stay hidden, while the medal
    // check below still runs and unlocks the medal.
    EXPECT_EQ(Controller().GameGetCoin, 0);
    EXPECT_FALSE(Controller().bestscoreResult);
    EXPECT_FALSE(Shown(Canvas().m_GetCoinGroup));
    EXPECT_FALSE(Shown(Canvas().m_PuzzleResultGroup->FirstClearObj));
    EXPECT_EQ(Record().MedalArray[0], 1);
    EXPECT_TRUE(Shown(Canvas().m_MedalUnlockGroup));
    // The catalogue is a local of this test and the singleton holds just its address, so the
    // pointer is cleared before the local goes out of scope.
    ScriptableManager::Instance()._MedalDataCatalog = nullptr;
}

TEST_F(PuzzleStageTest, AFailedStageReloadsWithTheShortOpeningAndCountsNoNewPlay) {
    LaunchStage(0);
    ASSERT_TRUE(WaitForShots());
    // Taken after the opening, unlike in the first test: this play is already counted, so the
    // number must stay equal through the reload.
    const int plays = Record().PlayCount;
    // The only shot goes past the only enemy, so one enemy is left when the judgement comes and
    // the stage is lost.
    Fire(1, kMiss);
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS == GAME_STATUS::Gameover; }, 2));
    EXPECT_EQ(Record().PuzzleClearArray[0], 0);
    ASSERT_TRUE(WaitForReload(1));
    // The failure raises the flag before the reload, the short opening follows from it, and by the
    // time shots are open again the flag is down.
    EXPECT_TRUE(Carry().PuzzleRetryFlag);
    // 1 s, then the 0.5 s fade: shots again after 1.5 s, without the welcome line.
    ASSERT_TRUE(WaitForShots(1.6));
    EXPECT_FALSE(Carry().PuzzleRetryFlag);
    EXPECT_FALSE(Shown(Canvas().m_PuzzleWelcomeText));
    EXPECT_EQ(Record().PlayCount, plays);
    EXPECT_EQ(Carry().CurrentStageId, 0);
    EXPECT_EQ(LiveEnemies(), 1);
}

TEST_F(PuzzleStageTest, TheJudgementCountsTheEnemiesLeftAtTheEndOfTheWait) {
    LaunchStage(0);
    ASSERT_TRUE(WaitForShots());
    Fire(1, kMiss);
    // With 0.6 s gone, the judgement at 1.25 s is still ahead. Removing the enemy now shows that
    // the count is made at the end of the wait and not at the moment of the shot.
    driver.RunSeconds(0.6);
    // The enemy goes during the wait: the stage is cleared.
    for (BaseEnemy* enemy : engine::FindObjectsOfType<BaseEnemy>())
        if (enemy->live) enemy->abandonEnemy();
    // Waits for any change of status, not for a clear, so a wrong Gameover is reported by the next
    // check instead of as a timeout. 0.6 s plus 1 s covers the 1.25 s.
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS != GAME_STATUS::Active; }, 1));
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::StageClear);
    EXPECT_TRUE(Controller().PuzzleResult);
}

TEST_F(PuzzleStageTest, ShotsBeyondTheBudgetAreIgnored) {
    LaunchStage(0);
    ASSERT_TRUE(WaitForShots());
    // Raises the budget of the running stage from one to five. All five shots miss, so the enemy
    // stays alive for the Gameover at the end.
    Controller().MaxShotCount = 5;
    // Computed once while the strip is visible and reused after it is hidden, so the sixth tap
    // lands on the very same point.
    const engine::Vector2 strip = StripPoint(1, kMiss);
    for (int shot = 1; shot <= 5; ++shot) {
        // The strip has to be back before each tap, or the tap would hit nothing and the count
        // would fall behind.
        ASSERT_TRUE(Shown(Canvas().m_TouchBulletGroup)) << shot;
        driver.Tap(strip);
        EXPECT_EQ(Controller().CurrentShotCount, shot);
        // The text counts down as the shot count goes up: "4" after the first shot and "0" after
        // the fifth.
        EXPECT_EQ(Canvas().m_TouchBulletGroup->CountText->text, std::to_string(5 - shot));
    }
    EXPECT_FALSE(Shown(Canvas().m_TouchBulletGroup));
    // A sixth touch, on the hidden strip or straight at the button, fires nothing.
    driver.Tap(strip);
    engine::PointerEventData data;
    // Press and current position are the same point, so the event is a plain tap without a drag.
    // Calling Touch directly goes around the hidden strip and tests the limit in the shot code
    // itself.
    data.position = data.pressPosition = strip;
    Strip(1).Touch(data);
    EXPECT_EQ(Controller().CurrentShotCount, 5);
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS == GAME_STATUS::Gameover; }, 2));
}

TEST_F(PuzzleStageTest, RetryIsRefusedWhileTheUiIsLockedAndRestartsTheStageOtherwise) {
    LaunchStage(0);
    RetryPuzzleButton& retry = *Canvas().m_RetryPuzzleButton;
    // During the opening the UI is locked.
    driver.RunSeconds(2);
    // Calls the handler directly instead of tapping, so the refusal has to come from the handler
    // and not from a pointer event that was blocked on its way.
    retry.click(nullptr);
    ASSERT_TRUE(WaitForShots());
    EXPECT_FALSE(Carry().PuzzleRetryFlag);
    // With a budget of two, one miss does not end the stage. With one shot, the Gameover after the
    // wait would reload the stage by itself and raise the same flag, and the test could not tell
    // it from the button.
    Controller().MaxShotCount = 2;
    Fire(1, kMiss);
    // The shot locked the UI until the stage took it; the turn unlocks in the next frame.
    UIManager_Game::Lock();
    retry.click(nullptr);
    // Steps a frame so that a retry accepted by mistake would have had time to show before the
    // flag is checked.
    driver.Step();
    EXPECT_FALSE(Carry().PuzzleRetryFlag);
    UIManager_Game::Unlock();
    // With the lock released, the button is used through a real tap, which covers the pointer path
    // as well as the handler.
    TapOn(retry.GetGameObject());
    ASSERT_TRUE(WaitForReload(1));
    EXPECT_TRUE(Carry().PuzzleRetryFlag);
    EXPECT_EQ(Carry().CurrentStageId, 0);
}

TEST_F(PuzzleStageTest, OnlyTheLastStageHasNoNextButton) {
    LaunchStage(0);
    PuzzleResultGroup& result = *Canvas().m_PuzzleResultGroup;
    EXPECT_TRUE(result.NextLevelButton->ActiveSelf());
    const int stages = static_cast<int>(ScriptableManager::Instance()._Catalog_Puzzle->_PuzzleDataList.size());
    // Two ids next to each other mark the border: with ten stages, id 8 keeps the button and id 9
    // loses it.
    for (const auto& [stage, next] : {std::pair{stages - 2, true}, std::pair{stages - 1, false}}) {
        Carry().CurrentStageId = stage;
        // Switched on before each init, so a hidden button can only be the work of this init and
        // not a leftover of the pass before.
        result.NextLevelButton->SetActive(true);
        result.init();
        EXPECT_EQ(result.NextLevelButton->ActiveSelf(), next) << stage;
    }
}

TEST_F(PuzzleStageTest, AFieldClearedBeforeTheLastShotWaitsForTheRemainingShots) {
    LaunchStage(0);
    ASSERT_TRUE(WaitForShots());
    Controller().MaxShotCount = 2;
    Fire(1, 0.0f);
    // Two seconds are longer than the 1.25 s wait. If the empty field alone started the judgement,
    // the status would have changed by now.
    driver.RunSeconds(2);
    EXPECT_EQ(LiveEnemies(), 0);
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Active);
    EXPECT_TRUE(Shown(Canvas().m_TouchBulletGroup));
    // The last shot hits nothing, yet the stage is cleared: the judgement looks at the enemies
    // left, not at what the last shot did.
    Fire(2, kMiss);
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS != GAME_STATUS::Active; }, 1.5));
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::StageClear);
}

TEST_F(PuzzleStageTest, ThePuzzleMusicStartsOnceAndPlaysOnThroughARetry) {
    LaunchStage(0);
    driver.RunSeconds(0.7);
    EXPECT_TRUE(Sound().WasPlayed(SoundEnum::BGM_Puzzle));
    // The carried value tells the reloaded scene which music is already running.
    EXPECT_EQ(Carry().TakeoverSoundEnum, SoundEnum::BGM_Puzzle);
    ASSERT_TRUE(WaitForShots());
    Fire(1, kMiss);
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS == GAME_STATUS::Gameover; }, 2));
    // Forgets the sounds played so far, so the check after the reload sees only what the retry
    // starts.
    Sound().ClearPlayed();
    ASSERT_TRUE(WaitForReload(1));
    // Longer than the 0.7 s after which the first launch had started its music, so a second start
    // would show up here.
    driver.RunSeconds(1);
    EXPECT_FALSE(Sound().WasPlayed(SoundEnum::BGM_Puzzle)) << "the music goes on, it does not start again";
}

TEST_F(PuzzleStageTest, TheNextStageWaitsForADueAdvertToClose) {
    LaunchStage(0);
    auto provider = std::make_unique<TestAdsProvider>();
    // The reference is taken before the ownership moves to the manager, since the unique_ptr is
    // empty afterwards.
    TestAdsProvider& ads = *provider;
    // 1 << 20 is 1,048,576 frames, far more than this test runs, so the advert closes only through
    // the explicit Close below.
    ads.closeAfterFrames = 1 << 20;
    AdsManager::Instance().SetProvider(std::move(provider));
    ads.PreloadInterstitial();
    // Puts the counter at its threshold, which makes an advert due at the next change of stage.
    Carry().AdsCount = Carry().AdsShowCount;
    ASSERT_TRUE(WaitForShots());
    Fire(1, 0.0f);
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS == GAME_STATUS::StageClear; }, 2));
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Game::Locked(); }, 3));
    TapOn(*Canvas().m_PuzzleResultGroup->NextLevelButton);
    driver.Step();
    ASSERT_TRUE(ads.IsOpen());
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Event);
    // Here the wait is expected to run out. It shows that the stage stays put for the whole time,
    // and the id below that it has not been advanced ahead of the advert.
    EXPECT_FALSE(WaitForReload(3)) << "no stage change while the advert is open";
    EXPECT_EQ(Carry().CurrentStageId, 0);
    ads.Close();
    ASSERT_TRUE(WaitForReload(2));
    EXPECT_EQ(Carry().CurrentStageId, 1);
}

// Tells whether the panel's buttons were out of the picture when the share was handed over.
class PanelBridge : public ShareBridge {
public:
    // Keeps a pointer to a vector of the test, which therefore has to outlive the bridge.
    explicit PanelBridge(std::vector<bool>* buttonsShown) : shown_(buttonsShown) {}
    // Adds one entry for each share, so the vector tells both how often a share was made and what
    // the picture showed then. The returned text ends up in the notice of the panel.
    std::string Share(const std::string&, const std::string&, const std::string&) override {
        shown_->push_back(testing_support::Shown(UIManager_Game::Canvas()->m_PuzzleResultGroup->BackToTitleButton));
        return "shared";
    }

private:
    std::vector<bool>* shown_;
};

TEST_F(PuzzleStageTest, TheResultPanelSharesWithoutItsButtons) {
    LaunchStage(0);
    ASSERT_TRUE(WaitForShots());
    Fire(1, 0.0f);
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS == GAME_STATUS::StageClear; }, 2));
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Game::Locked(); }, 3));
    std::vector<bool> buttonsShown;
    ShareBridge::Set(std::make_unique<PanelBridge>(&buttonsShown));
    PuzzleResultGroup& result = *Canvas().m_PuzzleResultGroup;
    TapOn(result.m_ShareButton->GetGameObject());
    driver.Step();
    // The share is still running after one frame: the UI is locked and the buttons are hidden
    // until the picture has been handed over.
    EXPECT_TRUE(UIManager_Game::Locked());
    EXPECT_FALSE(Shown(result.NextLevelButton));
    // The share gives up waiting after its own bound, so one second more is enough for both
    // outcomes.
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Game::Locked(); }, ScreenShare::kWaitBound + 1));
    // Removes the bridge before its vector is read and goes out of scope.
    ShareBridge::Set(nullptr);
    // Exactly one entry, and it is false: a single share took place and the button was out of
    // sight at that moment.
    EXPECT_EQ(buttonsShown, std::vector<bool>{false});
    EXPECT_TRUE(Shown(result.NextLevelButton));
    EXPECT_TRUE(Shown(result.BackToTitleButton));
    EXPECT_EQ(result.text_notice->text, "shared");
}

}  // namespace
}  // namespace puzzle_test
