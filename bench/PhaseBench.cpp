// Per-phase frame costs over long runs: Arcade and Quick with the built-in player, headless, timed
// phase by phase through the frame loop's probe. One line per phase and case ("phase CASE PHASE p50
// p99 max", microseconds), heap allocations in steady frames, and the targets beside their figures.
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"
#include "bench/SteadyFrames.h"
#include "bench/Target.h"
#include "core/GameSetup.h"
#include "engine/app/Frame.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "game/AutoPlayer.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"

namespace {

constexpr std::uint64_t kSeed = 20240611;
constexpr int kTimedFrames = 10000;

using bench::PhaseTimes;
using bench::Stats;
using bench::Of;

// The level, the run's status and the developer log: a frame that changes one is a transition (a
// level change with its save, the end of a run), not a steady frame.
std::tuple<int, int, std::size_t> Stage() {
    const int level = GameManager::HasInstance() ? GameManager::Instance().CurrentLevel : 0;
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    return {level, controller ? static_cast<int>(controller->CURRENT_GAME_STATUS) : -1, engine::Log::WrittenCount()};
}

struct Result {
    bool ok = false;
    Stats whole;
    // Frames that neither grew the scene nor changed the level, the run's status or the log, and their allocations.
    bench::SteadyFrames steady;
};

Result Run(const char* name, const char* scene, const std::string& userDir) {
    Result r;
    engine::Random::Seed(kSeed);
    engine::Platform::SetPersistentDataPath(userDir);
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    if (!GameSetup::Setup(world) || !world.LoadSceneNow(scene)) {
        std::fprintf(stderr, "%s: the game did not start\n", name);
        return r;
    }
    AutoPlayer::Create();
    driver.Step(120);

    PhaseTimes times(kTimedFrames);
    r.steady = bench::StepTimed(driver, times, kTimedFrames, name, Stage);
    bench::PrintPhases(name, times, r.steady, kTimedFrames);
    r.whole = Of(times.Whole());
    std::fflush(stdout);
    r.ok = true;
    return r;
}

}  // namespace

int main() {
    const std::string dir = bench::Prepare("zintra-phases", ZINTRA_CHECKOUT_DATA);
    if (dir.empty()) return 1;
    std::printf("Per-phase frame times in microseconds over %d frames, seed %llu, 1/60 s frames:\n"
                "phase CASE PHASE p50 p99 max\n",
                kTimedFrames, static_cast<unsigned long long>(kSeed));
    const Result arcade = Run("arcade", "Game", dir);
    const Result quick = Run("quick", "Game_Quick", dir);
    std::filesystem::remove_all(dir);
    if (!arcade.ok || !quick.ok) return 1;

    bench::Target("arcade_typical_frame_p50_ms", arcade.whole.p50 / 1000, "ms", bench::Goal::AtMost, 0.05);
    bench::Target("quick_typical_frame_p50_ms", quick.whole.p50 / 1000, "ms", bench::Goal::AtMost, 0.05);
    bench::Target("arcade_steady_allocations_per_frame", arcade.steady.PerFrame(), "allocs", bench::Goal::AtMost, 0);
    bench::Target("quick_steady_allocations_per_frame", quick.steady.PerFrame(), "allocs", bench::Goal::AtMost, 0);
    return 0;
}
