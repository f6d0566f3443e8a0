#include "engine/app/Application.h"

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/Frame.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Journal.h"
#include "engine/input/InputTape.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderService.h"
#include "engine/render/WindowRenderBackend.h"

namespace engine {
namespace {
bool gQuit = false;

// Writes the steady clock, which every process of the machine shares, to the journal as soon as the
// first frame is in the window (before anything that frame does after drawing, such as a scene it
// moves on to), so whoever started the game can tell how long it took.
class FirstFrameStamp final : public FrameProbe {
public:
    void FrameBegan() override {}
    void PhaseEnded(FramePhase phase) override {
        if (phase != FramePhase::Drawing || stamped_) return;
        stamped_ = true;
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        Journal::Event("first_frame",
                       {{"steady_us", static_cast<std::int64_t>(
                                          std::chrono::duration_cast<std::chrono::microseconds>(now).count())}});
    }

private:
    bool stamped_ = false;
};
}  // namespace

void Application::Quit() { gQuit = true; }
bool Application::QuitRequested() { return gQuit; }

int Application::Run(const ApplicationOptions& options, const ApplicationSetup& setup, const ApplicationTeardown& teardown) {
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
    RenderService& render = RenderService::Of(world);
    // Headless runs never open a device: the sounds need their lengths, not their samples.
    if (options.headless) AudioService::Of(world).SetLengthsOnly(true);

    // The window comes first: the screen's size must be known before the first scene lays out. Its
    // renderer is made on a thread of its own while the game's data and first scene load.
    WindowRenderBackend* window = nullptr;
    const auto noWindow = [](const std::string& error) {
        Log::Error("cannot open the game window: " + (error.empty() ? std::string("no reason given") : error) +
                   ". Without a display, run with --headless (and --screenshot FILE to see a frame).");
        return 3;
    };
    if (!options.headless) {
        std::string error;
        std::unique_ptr<WindowRenderBackend> backend =
            WindowRenderBackend::Open(kWindowTitle, options.windowWidth, options.windowHeight, options.fullscreen,
                                      error);
        if (!backend) return noWindow(error);
        window = backend.get();
        Screen::SetSize(window->Width(), window->Height());
        render.SetBackend(std::move(backend));
    }
    // The audio device opens on a thread of its own while the game's data and first scene load and
    // the first frame is drawn (finding one can take a tenth of a second); a missing device is told
    // from this thread.
    struct OpenedAudio {
        std::unique_ptr<SdlMixerBackend> backend;
        std::string error;
    };
    std::future<OpenedAudio> audio;
    if (window)
        audio = std::async(std::launch::async, [] {
            OpenedAudio opened;
            opened.backend = SdlMixerBackend::Open(opened.error);
            return opened;
        });

    if (!options.journal.empty()) {
        std::string error;
        if (!Journal::Open(options.journal, error)) {
            Log::Error(error);
            return 1;
        }
        Journal::Event("run", {{"scene", options.scene}, {"headless", options.headless},
                               {"seed", static_cast<std::int64_t>(options.seed.value_or(0))}});
    }
    // The journal's last line is written before the file closes, however the run ends.
    struct JournalCloser {
        ~JournalCloser() {
            Journal::Event("end");
            Journal::Close();
            InputTape::Close();
        }
    } journalCloser;
    if (!options.replay.empty() || !options.recordInput.empty()) {
        std::string error;
        if ((!options.replay.empty() && !InputTape::Replay(options.replay, error)) ||
            (!options.recordInput.empty() && !InputTape::Record(options.recordInput, error))) {
            Log::Error(error);
            return 1;
        }
    }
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
    using Steady = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(kFrame));
    FirstFrameStamp firstFrame;
    // The first frame goes at once; the others follow it a frame's time apart.
    auto nextFrame = Steady::now();
    for (std::int64_t frame = 1; !gQuit && (frameLimit < 0 || frame <= frameLimit); ++frame) {
        if (manual) {
            manual->Set(static_cast<double>(frame) * kFrame);
        } else {
            if (frame > 1) {
                nextFrame += frameTime;
                std::this_thread::sleep_until(nextFrame);
            }
            // After a stall (a dragged window, a debugger) pacing starts afresh rather than racing to catch up.
            if (Steady::now() - nextFrame > frameTime * 15) nextFrame = Steady::now();
            // While the renderer is still being made, the first frame runs up to its drawing, which
            // waits for it; the window's events wait for the next frame.
            if (window) {
                if (window->RendererReady() && !window->PollEvents(world.Service<InputState>())) break;
                Screen::SetSize(window->Width(), window->Height());
            }
        }
        if (!options.screenshot.empty() && frame == frameLimit)
            render.RequestCapture(options.screenshot, kScreenshotWidth, kScreenshotHeight);
        RunFrame(world, window && frame == 1 ? &firstFrame : nullptr);
        if (std::string error; window && frame == 1 && !window->AwaitRenderer(error)) return noWindow(error);
        // The device joins once the first frame is up; what the frame started plays on in it.
        if (audio.valid()) {
            OpenedAudio opened = audio.get();
            AudioService::Of(world).TakeOverBackend(SdlMixerOrNull(std::move(opened.backend), opened.error));
        }
    }

    if (teardown) teardown(world);

    if (!options.screenshot.empty()) {
        // A run that ended by quitting never reached a known last frame: draw the state it ended in.
        if (render.CapturesWritten() == 0 && render.CapturesFailed() == 0)
            render.CaptureNow(world, options.screenshot, kScreenshotWidth, kScreenshotHeight);
        if (render.CapturesFailed() > 0) {
            Log::Error("the screenshot " + options.screenshot + " could not be written");
            return 4;
        }
        Log::Info("screenshot written to " + options.screenshot);
    }
    return 0;
}

}  // namespace engine
