// The stress wave's frame (bench/StressWave.h: 300 enemies, 500 shots, kills, fusions, the busy
// kill-effect skin and the HUD) drawn by the offscreen software renderer at 540x960: the wave moves
// on a frame between two draws, and each draw is timed in its two parts, building the draw commands
// and drawing them.
//   bench_render [PNG]   also writes the last frame drawn as a picture
// Under callgrind (valgrind --tool=callgrind --collect-atstart=no) only the timed drawing is
// counted, over 20 frames instead of 300.
#include <stdlib.h>
#include <time.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/StressWave.h"
#include "bench/Target.h"
#include "core/GameSetup.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderService.h"
#include "engine/ui/UiPass.h"

namespace {

constexpr std::uint64_t kSeed = 20240611;
constexpr int kWidth = 540, kHeight = 960;
// As bench_stress: the wave fills up for 600 frames before anything is timed.
constexpr int kFillFrames = 600;
constexpr int kDraws = 300;

using Clock = std::chrono::steady_clock;

// The time this thread has run, which a loaded machine's other work does not add to.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = bench::Prepare("zintra-render", ZINTRA_CHECKOUT_DATA);
    if (dir.empty()) return 1;
    engine::Random::Seed(kSeed);
    engine::Platform::SetPersistentDataPath(dir);
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    engine::Screen::SetSize(kWidth, kHeight);
    if (!GameSetup::Setup(world)) {
        std::fprintf(stderr, "the game did not set up\n");
        return 1;
    }
    std::string error;
    stress::WaveKeeper* wave = stress::Start(driver, {}, error);
    if (!wave) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    driver.Step(kFillFrames);

    // The target is the benchmark's own, so the frames it steps draw nothing; the UI lays its texts
    // out in the target's fonts, as it would with the target in the render service.
    auto target = engine::OffscreenRenderBackend::Create(kWidth, kHeight);
    if (!target) return 1;
    world.Service<engine::UiPass>().SetTextMeasurer(target->Measurer());
    engine::RenderService& render = engine::RenderService::Of(world);
    driver.Step();
    // The first draw makes the textures and glyph atlases; it is not timed.
    target->Submit(render.BuildFrame(world), render.Textures());
    std::vector<double> drawMs, buildMs, threadMs;
    std::size_t vertices = 0, commands = 0;
    const int draws = RUNNING_ON_VALGRIND ? 20 : kDraws;
    for (int i = 0; i < draws; ++i) {
        driver.Step();
        CALLGRIND_TOGGLE_COLLECT;
        const double threadStart = ThreadMs();
        const auto start = Clock::now();
        const engine::DrawList& list = render.BuildFrame(world);
        const auto built = Clock::now();
        target->Submit(list, render.Textures());
        target->Present();
        const auto drawn = Clock::now();
        threadMs.push_back(ThreadMs() - threadStart);
        CALLGRIND_TOGGLE_COLLECT;
        buildMs.push_back(std::chrono::duration<double, std::milli>(built - start).count());
        drawMs.push_back(std::chrono::duration<double, std::milli>(drawn - built).count());
        vertices = list.Vertices().size();
        commands = list.Commands().size();
    }
    int particles = 0;
    for (const engine::ParticleSystem* s : engine::FindObjectsOfType<engine::ParticleSystem>()) particles += s->ParticleCount();
    std::vector<double> wholeMs(buildMs.size());
    for (std::size_t i = 0; i < wholeMs.size(); ++i) wholeMs[i] = buildMs[i] + drawMs[i];
    std::printf("Stress wave frame at %dx%d: %d enemies, %d shots, %d particles, %zu vertices in %zu commands "
                "(the last frame); median of %d frames\n",
                kWidth, kHeight, wave->Enemies(), wave->Shots(), particles, vertices, commands, draws);
    std::printf("  build the draw commands: %.3f ms, draw them offscreen: %.3f ms, both: %.3f ms (%.3f ms of this thread's "
                "own time)\n",
                Median(buildMs), Median(drawMs), Median(wholeMs), Median(threadMs));
    if (argc > 1) {
        // A picture of the frame, to see what is drawn.
        engine::PixelImage pixels;
        if (!target->ReadPixels(pixels) || !engine::WritePng(argv[1], pixels)) std::fprintf(stderr, "cannot write %s\n", argv[1]);
    }
    bench::Target("stress_frame_offscreen_540x960_ms", Median(wholeMs), "ms", bench::Goal::AtMost, 4.0);
    std::filesystem::remove_all(dir);
    return 0;
}
