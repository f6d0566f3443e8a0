/*
 * Plays long stretches of the real game scenes headless with the built-in player and judges each
 * run by level, play time or presses. The fixture fixes the random seed and points saving at a
 * temporary folder before the game is set up. Start then loads a scene, adds the player and steps
 * one frame, so Controller() and Shots() are for use after it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameSetup.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "field/BaseEnemy.h"
#include "game/AutoPlayer.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "save/Takeover.h"
#include "support/TempDir.h"

namespace {

// The real game data, a fresh save directory and the built-in player.
class AutoPlayTest : public ::testing::Test {
protected:
    testing_support::TempDir userDir;
    engine::HeadlessDriver driver;
    AutoPlayer* player = nullptr;

    void SetUp() override {
        engine::Random::Seed(20240611);
        engine::Platform::SetPersistentDataPath(userDir.Path());
        ASSERT_TRUE(GameSetup::Setup(driver.GetWorld()));
    }

    void Start(const char* scene, AutoPlayer::Style style = AutoPlayer::Style::Perfect) {
        ASSERT_TRUE(driver.GetWorld().LoadSceneNow(scene));
        player = &AutoPlayer::Create(style);
        driver.Step();
        ASSERT_TRUE(MainManager_Game::Instance);
    }

    MainManager_Game& Controller() { return *MainManager_Game::Instance; }
    GameManager& Shots() { return GameManager::Instance(); }
};

TEST_F(AutoPlayTest, ClearsTheFirstFiveArcadeLevels) {
    Start("Game");
    // Game over ends the wait too, so a true result does not yet mean success. A run lost on level
    // 3 gets past the assertion and fails on the comparison with 6.
    const bool reached = driver.RunUntil(
        [&] { return Shots().CurrentLevel >= 6 || Controller().CURRENT_GAME_STATUS == GAME_STATUS::Gameover; }, 400);
    // Comes before the assertion, which leaves the test on a timeout, so the names and heights of
    // live enemies are reported then too.
    for (BaseEnemy* e : engine::FindObjectsOfType<BaseEnemy>())
        if (e->live) ADD_FAILURE() << e->Name() << " at " << e->GetTransform().Position().y;
    ASSERT_TRUE(reached);
    EXPECT_EQ(Shots().CurrentLevel, 6) << "game over at level " << Shots().CurrentLevel;
    EXPECT_GT(player->Fusions(), 0);
    EXPECT_GT(Takeover::instance->CurrentHitCount, 0);
}

TEST_F(AutoPlayTest, SurvivesAMinuteOfQuick) {
    Start("Game_Quick");
    // The result is dropped on purpose: the run may end by game over or by the limit, and only the
    // play time decides.
    driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS == GAME_STATUS::Gameover; }, 75);
    EXPECT_GE(Takeover::instance->CurrentPlayTime, 60.0f);
}

TEST_F(AutoPlayTest, TheHumanPacedPlayerPressesAtMostTwiceASecondAndStillPlaysThroughALevel) {
    Start("Game", AutoPlayer::Style::Human);
    ASSERT_EQ(player->MaxPressesPerSecond, 2.0f);
    int presses = player->PressCount();
    // Far enough back that the first press passes the 30-frame check, even in the first frame.
    std::int64_t lastPressFrame = -1000;
    for (int frame = 0; frame < 60 * 45 && Shots().CurrentLevel < 2; ++frame) {
        driver.Step();
        if (player->PressCount() == presses) continue;
        presses = player->PressCount();
        EXPECT_GE(driver.Frames() - lastPressFrame, 30) << "half a second between presses";
        lastPressFrame = driver.Frames();
    }
    EXPECT_EQ(Shots().CurrentLevel, 2) << "the first level was cleared";
    EXPECT_GT(presses, 5);
}

}  // namespace
