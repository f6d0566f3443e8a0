#include <tuple>
#include <gtest/gtest.h>

#include "bench/AllocationCounter.h"
#include "bench/AllocationTracer.h"
#include "core/GameSetup.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "game/AutoPlayer.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "support/TempDir.h"

namespace {

// The level, the run's status and the developer log: a frame that changes one is a transition
// (a level change, its save, the autoplayer's line about it), not a steady frame.
std::tuple<int, int, std::size_t> Stage() {
    const int level = GameManager::HasInstance() ? GameManager::Instance().CurrentLevel : 0;
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    return {level, controller ? static_cast<int>(controller->CURRENT_GAME_STATUS) : -1, engine::Log::WrittenCount()};
}

struct Mode {
    const char* name;
    const char* scene;
};

// Plays each mode with the built-in player; after the warm-up (scene load, first waves) no steady
// frame may allocate. A frame is steady unless it grows the scene (a pool makes another copy of
// an enemy or shot, a level sets up), changes the level or the run's status (the level change
// saves the record) or writes to the developer log; those stay rare.
class SteadyFrameAllocationTest : public ::testing::TestWithParam<Mode> {};

TEST_P(SteadyFrameAllocationTest, SteadyFramesAllocateNothing) {
    constexpr int kWarmupFrames = 600;
    constexpr int kCountedFrames = 3000;
    testing_support::TempDir userDir;
    engine::Random::Seed(20240611);
    engine::Platform::SetPersistentDataPath(userDir.Path());
    engine::HeadlessDriver driver;
    ASSERT_TRUE(GameSetup::Setup(driver.GetWorld()));
    ASSERT_TRUE(driver.GetWorld().LoadSceneNow(GetParam().scene));
    AutoPlayer::Create();
    driver.Step(kWarmupFrames);

    std::vector<std::pair<int, long>> allocatingFrames;
    allocatingFrames.reserve(kCountedFrames);
    long total = 0;
    int growingFrames = 0;
    const engine::World& world = driver.GetWorld();
    // Stacks on request only: backtrace itself is slow.
    const std::size_t traced = allocation_tracer::Requested();
    if (traced) allocation_tracer::Enable();
    for (int frame = 0; frame < kCountedFrames; ++frame) {
        const std::uint64_t created = world.CreatedObjectCount();
        const auto stage = Stage();
        allocation_tracer::BeginFrame();
        allocation_counter::Start();
        driver.Step();
        const long count = allocation_counter::Stop();
        if (world.CreatedObjectCount() != created || Stage() != stage) {
            ++growingFrames;
            allocation_tracer::DropFrame();
            continue;
        }
        if (count > 0) allocatingFrames.push_back({frame, count});
        total += count;
    }
    if (traced) allocation_tracer::Finish(stderr, GetParam().name, traced, kCountedFrames - growingFrames);
    std::string where;
    for (std::size_t i = 0; i < allocatingFrames.size() && i < 12; ++i)
        where += " " + std::to_string(allocatingFrames[i].first) + ":" + std::to_string(allocatingFrames[i].second);
    EXPECT_EQ(total, 0) << GetParam().name << ": " << allocatingFrames.size() << " of " << kCountedFrames
                        << " frames allocate (frame:count)" << where
                        << "; ZINTRA_TRACE_ALLOCATIONS=N prints the N most frequent stacks";
    EXPECT_LT(growingFrames, kCountedFrames / 50) << "frames that grew the scene, changed the level or status, or logged";
}

INSTANTIATE_TEST_SUITE_P(Modes, SteadyFrameAllocationTest,
                         ::testing::Values(Mode{"Arcade", "Game"}, Mode{"Quick", "Game_Quick"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
