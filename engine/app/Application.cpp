#include "engine/app/Application.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/app/Frame.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {
bool gQuit = false;
}  // namespace

void Application::Quit() { gQuit = true; }
bool Application::QuitRequested() { return gQuit; }

int Application::Run(const ApplicationOptions& options, const ApplicationSetup& setup) {
    gQuit = false;
    if (options.seed) Random::Seed(*options.seed);
    else Random::SeedFromEntropy();
    if (!options.userDir.empty()) Platform::SetPersistentDataPath(options.userDir);

    ManualClock* manual = nullptr;
    std::unique_ptr<Clock> clock;
    if (options.headless) {
        auto m = std::make_unique<ManualClock>();
        manual = m.get();
        clock = std::move(m);
    } else {
        clock = std::make_unique<SteadyClock>();
    }
    World world(std::move(clock));
    if (setup && !setup(world)) return 1;
    if (!world.HasScene(options.scene)) {
        std::string known;
        for (const std::string& name : world.SceneNames()) known += (known.empty() ? "" : ", ") + name;
        Log::Error("cannot start: there is no scene \"" + options.scene + "\" (scenes available: " +
                   (known.empty() ? "none; the scene data is missing" : known) + ")");
        return 2;
    }
    if (!world.LoadSceneNow(options.scene)) return 2;

    constexpr double kFrame = 1.0 / 60.0;
    const std::int64_t frameLimit =
        options.seconds ? static_cast<std::int64_t>(*options.seconds / kFrame + 0.5) : -1;
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t frame = 1; !gQuit && (frameLimit < 0 || frame <= frameLimit); ++frame) {
        if (manual) {
            manual->Set(static_cast<double>(frame) * kFrame);
        } else {
            // Without a display backend the loop keeps the real frame rate.
            std::this_thread::sleep_until(start + std::chrono::duration<double>(static_cast<double>(frame) * kFrame));
        }
        RunFrame(world);
    }
    return 0;
}

}  // namespace engine
