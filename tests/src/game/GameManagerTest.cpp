/*
 * Checks the rules of a run on the fixture's small scene: the limit break, the end of a level,
 * play time, the enemy count and the release of mixed shots. SetUp builds the scene and runs its
 * first frame, so a test begins in active play on level 1. The tests then set status, time scale,
 * spawner flag or enemy count by hand and step the driver to see how GameManager reacts.
 */
#include "GameSceneFixture.h"

namespace game_test {
namespace {

class GameManagerTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        StartScene();
    }
};

TEST_F(GameManagerTest, LimitBreakLastsJustOverFiveSecondsOfGameTime) {
    Shots().LimitBreak();
    // Cleared after the call, so the single SE_LimitBreak counted below was played during the
    // frames that follow.
    Sound().ClearPlayed();
    float before = 0;
    int frames = 0;
    // Keeps the time from just before the last step. With that at most 5 and the final time above
    // 5, the end is pinned to one frame; the cap of 1000 stops a limit break that never ends.
    while (Shots().limitBreakFlag && frames < 1000) {
        before = Shots().currentLimitBreakTime;
        driver.Step();
        ++frames;
    }
    EXPECT_FALSE(Shots().limitBreakFlag);
    EXPECT_GT(Shots().currentLimitBreakTime, 5.0f);
    EXPECT_LE(before, 5.0f) << "it ends in the first frame past five seconds";
    EXPECT_EQ(std::count_if(Sound().Played().begin(), Sound().Played().end(),
                            [](const auto& p) { return p.key == SoundEnum::SE_LimitBreak; }),
              1);
    // The level-4 shake slowed the game down, so more than 300 frames passed.
    EXPECT_GT(frames, 301);
}

TEST_F(GameManagerTest, LimitBreakStandsStillWhilePaused) {
    Shots().LimitBreak();
    driver.Step(30);
    const float reached = Shots().currentLimitBreakTime;
    controller->CURRENT_GAME_STATUS = GAME_STATUS::Pause;
    engine::Time::SetTimeScale(0);
    // Twice the length of a limit break, so a clock that ignored the pause would have ended it.
    driver.RunSeconds(10);
    EXPECT_TRUE(Shots().limitBreakFlag);
    EXPECT_FLOAT_EQ(Shots().currentLimitBreakTime, reached);
    controller->CURRENT_GAME_STATUS = GAME_STATUS::Active;
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(driver.RunUntil([&] { return !Shots().limitBreakFlag; }, 10));
}

TEST_F(GameManagerTest, ColoursStayReadyAfterTheLimitBreakUntilUsed) {
    auto& list = Shots().CoolTimeList;
    // Made unready first, so that finding it ready below is the work of the limit break.
    list[1].Active = false;
    Shots().LimitBreak();
    driver.Step();
    EXPECT_TRUE(list[1].Active);
    ASSERT_TRUE(driver.RunUntil([&] { return !Shots().limitBreakFlag; }, 20));
    driver.RunSeconds(3);
    for (const auto& entry : list) EXPECT_TRUE(entry.Active);
}

TEST_F(GameManagerTest, LevelEndsOnlyWhenSpawnerIsDoneAndNoEnemyIsLeft) {
    // Only the counter is raised; no enemy object exists, so the count alone holds the level open.
    Shots().CountUpEnemy();
    Shots().EmitComplate = true;
    driver.Step(10);
    EXPECT_EQ(controller->CURRENT_GAME_STATUS, GAME_STATUS::Active) << "an enemy still holds the level open";
    Shots().CountDownEnemy();
    // Cleared before the next step. With the count back at zero and the flag still set, that step
    // would end the level.
    Shots().EmitComplate = false;
    driver.Step(10);
    EXPECT_EQ(controller->CURRENT_GAME_STATUS, GAME_STATUS::Active) << "the spawner is not done";
    Shots().EmitComplate = true;
    driver.Step();
    EXPECT_EQ(controller->CURRENT_GAME_STATUS, GAME_STATUS::LevelChangeInterval);
    EXPECT_EQ(Shots().CurrentLevel, 2);
    // The current level object is already the one for level 2, created but not yet started.
    EXPECT_EQ(CurrentLevelObject().starts, 0) << "the next level waits for the interval";
    ASSERT_TRUE(driver.RunUntil([&] { return controller->GameCheck(); }, 1));
    EXPECT_EQ(CurrentLevelObject().starts, 1);
    EXPECT_EQ(Shots().BeforeLevel, 1);
}

TEST_F(GameManagerTest, PlayTimeCountsOnlyActivePlayInGameTime) {
    driver.RunSeconds(2);
    const float active = Carry().CurrentPlayTime;
    EXPECT_NEAR(active, 2.0f, 0.05f);
    // The time scale stays at 1, so it is the status alone that stops the count.
    controller->CURRENT_GAME_STATUS = GAME_STATUS::LevelChangeInterval;
    driver.RunSeconds(2);
    EXPECT_FLOAT_EQ(Carry().CurrentPlayTime, active);
}

TEST_F(GameManagerTest, EnemyCountNeverGoesBelowZero) {
    Shots().CountDownEnemy();
    EXPECT_EQ(Shots().EnemyCount, 0);
}

TEST_F(GameManagerTest, WhiteAndUnknownResultsCreateNothing) {
    Sound().ClearPlayed();
    for (BulletColors c : {BulletColors::White, BulletColors::EXR, BulletColors::EXB, BulletColors::EXG})
        Shots().OrderColorAction(c, {0, 0, 0});
    // The fixture fills in only the red, green and blue templates, so this order finds no purple
    // shot to release.
    Shots().OrderColorShot(BulletColors::Purple, {0, 0, 0});
    driver.Step();
    EXPECT_TRUE(Sound().Played().empty());
    EXPECT_EQ(ShotsOnField(), 0);
}

TEST_F(GameManagerTest, MixedResultReleasesTheMixedShotWithItsEffect) {
    engine::GameObject& purple = MakeShot("PurpleShot");
    // Set on the running manager, as the scene has already started. MakeShot marks the template,
    // so the released shot is counted by ShotsOnField.
    Shots().Purple = &purple;
    Sound().ClearPlayed();
    Shots().OrderColorAction(BulletColors::Purple, {0.5f, 1, 0});
    driver.Step();
    EXPECT_TRUE(Sound().WasPlayed(SoundEnum::SE_Fusion));
    ASSERT_EQ(ShotsOnField(), 1);
    const auto& played = ParticleManager::Instance().Played();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().key, EffectKeys::Fusion_Purple);
}

}  // namespace
}  // namespace game_test
