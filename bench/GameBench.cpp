// Whole game runs, headless with the built-in player: frames per second, per-frame times and heap allocations per frame.
#include <stdlib.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"
#include "bench/Target.h"
#include "core/GameSetup.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "game/AutoPlayer.h"

namespace {

constexpr std::uint64_t kSeed = 20240611;
// The first frames load the scene and fill the pools; the run is timed after them.
constexpr int kWarmupFrames = 120;
constexpr int kRepeats = 3;

struct Case {
    const char* name;
    const char* scene;
    // Game seconds of the timed part, at the driver's fixed 1/60 s frames.
    double seconds;
};

struct Result {
    long frames = 0;
    double seconds = 0;
    std::vector<double> frameMicros;
    long allocations = 0;
};

using Clock = std::chrono::steady_clock;

Result Play(const Case& c, const std::string& userDir) {
    engine::Random::Seed(kSeed);
    engine::Platform::SetPersistentDataPath(userDir);
    engine::HeadlessDriver driver;
    Result r;
    if (!GameSetup::Setup(driver.GetWorld()) || !driver.GetWorld().LoadSceneNow(c.scene)) {
        std::fprintf(stderr, "%s: the game did not start\n", c.name);
        return r;
    }
    AutoPlayer::Create();
    driver.Step(kWarmupFrames);
    const long frames = static_cast<long>(c.seconds / engine::HeadlessDriver::kFrameSeconds);
    r.frameMicros.reserve(static_cast<std::size_t>(frames));
    allocation_counter::Start();
    // Under callgrind with --collect-atstart=no, only the timed frames are counted.
    CALLGRIND_TOGGLE_COLLECT;
    for (long i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        driver.Step();
        r.frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    CALLGRIND_TOGGLE_COLLECT;
    r.allocations = allocation_counter::Stop();
    r.frames = frames;
    for (double us : r.frameMicros) r.seconds += us * 1e-6;
    return r;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace

int main() {
    // The save file is written at every level change; on a RAM disk where there is one, so the
    // disk's flush time (milliseconds under load) does not hide the game's own cost.
    const std::string dir = bench::Prepare("zintra-bench", ZINTRA_CHECKOUT_DATA);
    if (dir.empty()) return 1;
    const std::string base = std::filesystem::path(dir).parent_path().string();
    const Case cases[] = {{"Arcade", "Game", 120}, {"Quick", "Game_Quick", 60}};
    std::printf("Whole runs with the built-in player, seed %llu, 1/60 s frames, headless; %d warm-up frames, "
                "then the fastest of %d runs; saves in %s\n",
                static_cast<unsigned long long>(kSeed), kWarmupFrames, kRepeats, base.c_str());
    std::printf("%-8s %8s %12s %12s %10s %10s %14s\n", "case", "frames", "frames/s", "x real time", "p50 us",
                "p99 us", "allocs/frame");
    for (const Case& c : cases) {
        Result best;
        for (int i = 0; i < kRepeats; ++i) {
            Result r = Play(c, dir);
            if (best.frames == 0 || (r.frames > 0 && r.seconds < best.seconds)) best = std::move(r);
        }
        if (best.frames == 0) return 1;
        const double fps = static_cast<double>(best.frames) / best.seconds;
        std::printf("%-8s %8ld %12.0f %12.0f %10.2f %10.2f %14.3f\n", c.name, best.frames, fps,
                    fps * engine::HeadlessDriver::kFrameSeconds, Percentile(best.frameMicros, 0.5),
                    Percentile(best.frameMicros, 0.99), static_cast<double>(best.allocations) /
                                                             static_cast<double>(best.frames));
        if (std::string_view(c.name) == "Arcade")
            bench::Target("arcade_headless_x_real_time", fps * engine::HeadlessDriver::kFrameSeconds, "x",
                          bench::Goal::AtLeast, 5000);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
