#include <gtest/gtest.h>

#include <string>

#define ALLOCATION_COUNTER_NO_OPERATORS
#include "bench/AllocationCounter.h"
#include "bench/StressWave.h"
#include "core/GameSetup.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "field/BaseBullet.h"
#include "field/BaseEnemy.h"
#include "game/MainManager_Game.h"
#include "support/TempDir.h"

namespace {

int Active(auto& list) {
    int n = 0;
    for (const auto* c : list) n += c->GetGameObject().ActiveInHierarchy();
    return n;
}

// The benchmark's stress wave holds its counts from the pools while kills and fusions take objects
// away, the run goes on (no enemy reaches the player line), and its frames allocate nothing once
// the pools hold it (bench_stress counts 10,000 of them).
TEST(StressWaveTest, TheWaveKeepsItsCountsWhileTheRunGoesOn) {
    testing_support::TempDir userDir;
    engine::Random::Seed(20240611);
    engine::Platform::SetPersistentDataPath(userDir.Path());
    engine::HeadlessDriver driver;
    ASSERT_TRUE(GameSetup::Setup(driver.GetWorld()));
    std::string error;
    const stress::Settings settings;
    stress::WaveKeeper* wave = stress::Start(driver, settings, error);
    ASSERT_NE(wave, nullptr) << error;
    driver.Step(60);
    std::vector<BaseEnemy*> enemies;
    std::vector<BaseBullet*> shots;
    long activeEnemies = 0, activeShots = 0;
    // Kills, fusions, the busy skin's effects, sound and the HUD included; a frame in which a pool
    // grows is not counted.
    long steadyAllocations = 0;
    int steadyFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const std::uint64_t created = driver.GetWorld().CreatedObjectCount();
        allocation_counter::Start();
        driver.Step();
        const long allocations = allocation_counter::Stop();
        if (driver.GetWorld().CreatedObjectCount() == created) {
            ++steadyFrames;
            steadyAllocations += allocations;
        }
        EXPECT_EQ(wave->Enemies(), settings.enemies) << "frame " << frame;
        EXPECT_GE(wave->Shots(), settings.shots) << "frame " << frame;
        engine::FindObjectsOfType(enemies);
        engine::FindObjectsOfType(shots);
        activeEnemies += Active(enemies);
        activeShots += Active(shots);
    }
    // What frames take away (kills, fusions, shots leaving) is given back in the next ones: on
    // average the field stays crowded.
    EXPECT_GT(activeEnemies / 60, settings.enemies / 2);
    EXPECT_GT(activeShots / 60, settings.shots / 2);
    EXPECT_GT(steadyFrames, 40) << "most frames make no object once the wave has filled up";
    EXPECT_EQ(steadyAllocations, 0) << "in " << steadyFrames << " frames that made no object";
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->GameCheck()) << "the run is still on";
}

}  // namespace
