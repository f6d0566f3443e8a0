// Per-phase frame costs of the stress wave (300 enemies and 500 shots kept on the field, kills,
// fusions, a busy kill-effect skin, sound and the HUD), headless and drawn by the offscreen software
// renderer at 540x960. One line per phase
// and case ("phase CASE PHASE p50 p99 max", microseconds), heap allocations in steady frames, and
// the targets beside their figures. `bench_stress --frames N` plays the headless case alone for N
// timed frames, which are all that callgrind counts under --collect-atstart=no.
#include <stdlib.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"
#include "bench/SteadyFrames.h"
#include "bench/StressWave.h"
#include "bench/Target.h"
#include "core/GameSetup.h"
#include "engine/app/Frame.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenRenderBackend.h"
#include "engine/render/RenderService.h"

namespace {

constexpr std::uint64_t kSeed = 20240611;
constexpr int kTimedFrames = 10000;
constexpr int kDrawWidth = 540, kDrawHeight = 960;

using bench::PhaseTimes;
using bench::Stats;
using bench::Of;

struct Result {
    bool ok = false;
    Stats simulation, drawing, whole;
    // Frames that neither grew the scene nor changed the run, and the allocations in them.
    bench::SteadyFrames steady;
    int enemies = 0, shots = 0;
};

enum class Kind { Headless, Drawn };

Result Run(const char* name, Kind kind, const std::string& userDir, int timedFrames) {
    Result r;
    engine::Random::Seed(kSeed);
    engine::Platform::SetPersistentDataPath(userDir);
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    if (kind == Kind::Drawn) {
        engine::Screen::SetSize(kDrawWidth, kDrawHeight);
        auto target = engine::OffscreenRenderBackend::Create(kDrawWidth, kDrawHeight);
        if (!target) {
            std::fprintf(stderr, "%s: no offscreen renderer\n", name);
            return r;
        }
        engine::RenderService::Of(world).SetBackend(std::move(target));
    }
    if (!GameSetup::Setup(world)) {
        std::fprintf(stderr, "%s: the game did not set up\n", name);
        return r;
    }
    std::string error;
    stress::WaveKeeper* wave = stress::Start(driver, {}, error);
    if (!wave) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return r;
    }
    // The wave fills up, the pools grow to hold it and every effect has played once.
    driver.Step(600);

    PhaseTimes times(timedFrames);
    CALLGRIND_TOGGLE_COLLECT;
    r.steady = bench::StepTimed(driver, times, timedFrames, name, [] { return engine::Log::WrittenCount(); });
    CALLGRIND_TOGGLE_COLLECT;
    bench::PrintPhases(name, times, r.steady, timedFrames);
    r.simulation = Of(times.Simulation());
    r.drawing = Of(times.Phase(static_cast<int>(engine::FramePhase::Drawing)));
    r.whole = Of(times.Whole());
    {
        r.enemies = wave->Enemies();
        r.shots = wave->Shots();
        std::printf("count %-12s enemies %d shots %d\n", name, r.enemies, r.shots);
    }
    std::fflush(stdout);
    r.ok = true;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int profiledFrames = 0;
    if (argc == 3 && std::string(argv[1]) == "--frames") profiledFrames = std::atoi(argv[2]);
    if (argc != 1 && profiledFrames <= 0) {
        std::fprintf(stderr, "usage: %s [--frames N]\n", argv[0]);
        return 2;
    }
    const std::string dir = bench::Prepare("zintra-stress", ZINTRA_CHECKOUT_DATA);
    if (dir.empty()) return 1;
    const int timedFrames = profiledFrames > 0 ? profiledFrames : kTimedFrames;
    std::printf("Per-phase frame times in microseconds over %d frames, seed %llu, 1/60 s frames:\n"
                "phase CASE PHASE p50 p99 max\n",
                timedFrames, static_cast<unsigned long long>(kSeed));
    const Result wave = Run("stress", Kind::Headless, dir, timedFrames);
    if (profiledFrames > 0) {
        std::filesystem::remove_all(dir);
        return wave.ok ? 0 : 1;
    }
    const Result drawn = Run("stress_drawn", Kind::Drawn, dir, timedFrames);
    std::filesystem::remove_all(dir);
    if (!wave.ok || !drawn.ok) return 1;

    bench::Target("stress_simulation_p99_ms", wave.simulation.p99 / 1000, "ms", bench::Goal::AtMost, 0.25);
    bench::Target("stress_drawn_540x960_drawing_p50_ms", drawn.drawing.p50 / 1000, "ms", bench::Goal::AtMost, 4.0);
    bench::Target("stress_enemies_kept", wave.enemies, "enemies", bench::Goal::AtLeast, 300);
    bench::Target("stress_shots_kept", wave.shots, "shots", bench::Goal::AtLeast, 500);
    bench::Target("stress_steady_allocations_per_frame", wave.steady.PerFrame(), "allocs", bench::Goal::AtMost, 0);
    return 0;
}
