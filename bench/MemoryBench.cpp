// Memory over a 10-minute Quick run with the built-in player, retried whenever a run ends: the
// peak resident size and its growth over the second half, headless or drawn in a window.
//   bench_memory            headless (no window, no audio device, nothing drawn)
//   bench_memory --window   every frame drawn in a 540x960 window (needs a display)
//   --samples               also prints every sample split into heap, other anonymous memory,
//                           mapped files and shared memory
// Frames are the fixed 1/60 s of headless runs, taken as fast as they go: 36,000 of them are the
// same ten minutes of play a player's window shows in real time.
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/Target.h"
#include "core/GameSetup.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderService.h"
#include "engine/render/WindowRenderBackend.h"
#include "game/AutoPlayer.h"
#include "game/MainManager_Game.h"
#include "ui/UIManager_Game.h"

namespace {

constexpr std::uint64_t kSeed = 20240611;
constexpr int kFrames = 10 * 60 * 60;
constexpr int kSampleEvery = 600;
// A lost run is retried this long after it ended, as a player reading the result would.
constexpr int kRetryAfterFrames = 120;

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double StatusMb(const char* key) {
    std::ifstream in("/proc/self/status");
    const std::size_t length = std::strlen(key);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, length, key) == 0 && line.size() > length && line[length] == ':')
            return std::strtod(line.c_str() + length + 1, nullptr) / 1024.0;
    return 0;
}

// One sample, in MB: the resident size and its parts (/proc/self/status), and the heap as malloc
// counts it: the bytes in use and those it holds from the system.
struct Sample {
    double rss, anon, file, shmem, heapUsed, heapHeld;
};

Sample Take() {
    const struct mallinfo2 heap = mallinfo2();
    constexpr double kMb = 1024.0 * 1024.0;
    return {StatusMb("VmRSS"),
            StatusMb("RssAnon"),
            StatusMb("RssFile"),
            StatusMb("RssShmem"),
            static_cast<double>(heap.uordblks + heap.hblkhd) / kMb,
            static_cast<double>(heap.arena + heap.hblkhd) / kMb};
}

}  // namespace

int main(int argc, char** argv) {
    bool windowed = false, samples = false;
    for (int i = 1; i < argc; ++i) {
        windowed = windowed || std::strcmp(argv[i], "--window") == 0;
        samples = samples || std::strcmp(argv[i], "--samples") == 0;
    }
    const std::string dir = bench::Prepare("zintra-memory", ZINTRA_CHECKOUT_DATA);
    if (dir.empty()) return 1;
    engine::Random::Seed(kSeed);
    engine::Platform::SetPersistentDataPath(dir);
    const double before = StatusMb("VmRSS");
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    engine::WindowRenderBackend* window = nullptr;
    if (windowed) {
        std::string error;
        auto backend = engine::WindowRenderBackend::Create(engine::Application::kWindowTitle, 540, 960, false, error);
        if (!backend) {
            std::fprintf(stderr, "no window: %s\n", error.c_str());
            return 1;
        }
        window = backend.get();
        engine::Screen::SetSize(window->Width(), window->Height());
        engine::RenderService::Of(world).SetBackend(std::move(backend));
        engine::AudioService::Of(world).SetBackend(engine::OpenSdlMixerOrNull());
    } else {
        // As the game's --headless: no device, so the sounds keep their lengths alone.
        engine::AudioService::Of(world).SetLengthsOnly(true);
    }
    if (!GameSetup::Setup(world) || !world.LoadSceneNow("Game_Quick")) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    AutoPlayer::Create();

    std::vector<double> rss;
    int retries = 0, overFor = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        if (window && !window->PollEvents(world.Service<engine::InputState>())) break;
        driver.Step();
        const MainManager_Game* controller = MainManager_Game::Instance.Get();
        overFor = controller && controller->CURRENT_GAME_STATUS == GAME_STATUS::Gameover ? overFor + 1 : 0;
        if (overFor >= kRetryAfterFrames && !UIManager_Game::Locked()) {
            MainManager_Game::Instance.Get()->ToRetry();
            ++retries;
            overFor = 0;
        }
        if (frame % kSampleEvery == 0) {
            const Sample s = Take();
            rss.push_back(s.rss);
            if (samples)
                std::printf("sample %2d:%02d  resident %6.1f  anonymous %6.1f  files %5.1f  shared %5.1f  heap in use %6.1f of %6.1f\n",
                            frame / 3600, frame / 60 % 60, s.rss, s.anon, s.file, s.shmem, s.heapUsed, s.heapHeld);
        }
    }
    const double peak = StatusMb("VmHWM");
    // The second half against its own start: a leak keeps climbing, a filled pool does not.
    const std::size_t half = rss.size() / 2;
    const double halfway = rss.empty() ? 0 : rss[half];
    const double secondHalfMax = rss.empty() ? 0 : *std::max_element(rss.begin() + static_cast<std::ptrdiff_t>(half), rss.end());
    std::printf("10-minute Quick run %s, %d frames, %d retries: resident %.1f MB before the world, %.1f MB at 5:00, "
                "at most %.1f MB after it, %.1f MB at the end; peak %.1f MB\n",
                windowed ? "in a 540x960 window" : "headless", kFrames, retries, before, halfway, secondHalfMax,
                rss.empty() ? 0 : rss.back(), peak);
    const std::string mode = windowed ? "window" : "headless";
    bench::Target(("quick_10min_peak_mb_" + mode).c_str(), peak, "MB", bench::Goal::AtMost, windowed ? 150 : 32);
    bench::Target(("quick_10min_second_half_growth_mb_" + mode).c_str(), secondHalfMax - halfway, "MB",
                  bench::Goal::AtMost, 0.5);
    std::filesystem::remove_all(dir);
    return 0;
}
