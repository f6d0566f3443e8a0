// A crowded Arcade frame drawn by the offscreen software renderer at 540x960: a few hundred enemies
// and shots from the pools, the bursts of a busy kill-effect skin and the HUD, drawn many times over.
//   bench_render [PNG]   also writes the frame as a picture
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/Target.h"
#include "core/GameSetup.h"
#include "effects/ParticleManager.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderService.h"
#include "field/BaseBullet.h"
#include "field/BaseEnemy.h"
#include "field/FieldContext.h"
#include "game/AutoPlayer.h"
#include "save/PlayerData.h"
#include "save/SaveManager.h"

namespace {

constexpr std::uint64_t kSeed = 20240611;
constexpr int kWidth = 540, kHeight = 960;
constexpr int kEnemies = 300, kShots = 500;
// Meteor: four trails of 22 and five sparks per kill, the most particles of any skin.
constexpr int kBusySkin = 13;
constexpr int kDraws = 300;

using Clock = std::chrono::steady_clock;

const engine::GameObject* Prefab(const std::string& path) {
    const auto* prefab = engine::Resources::Load<engine::GameObject>(path);
    if (!prefab) std::fprintf(stderr, "missing prefab %s\n", path.c_str());
    return prefab;
}

// Point `i` of `count` spread over a band of the field, so the objects cover it rather than pile up.
engine::Vector3 Spread(int i, int count, float yMin, float yMax) {
    const int columns = 15;
    const int rows = (count + columns - 1) / columns;
    const float x = -1.4f + 2.8f * static_cast<float>(i % columns) / (columns - 1);
    const float y = yMin + (yMax - yMin) * static_cast<float>(i / columns) / static_cast<float>(std::max(1, rows - 1));
    return {x, y, 0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    if (!std::getenv("ZINTRA_DATA_DIR")) engine::Platform::SetDataDirectory(ZINTRA_CHECKOUT_DATA);
    const std::string dir = bench::ScratchFolder("zintra-render");
    if (dir.empty()) {
        std::perror("mkdtemp");
        return 1;
    }
    engine::Random::Seed(kSeed);
    engine::Platform::SetPersistentDataPath(dir);
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    engine::Screen::SetSize(kWidth, kHeight);
    if (!GameSetup::Setup(world) || !world.LoadSceneNow("Game")) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    AutoPlayer::Create();
    // Into the run, past the opening, with the HUD up.
    driver.Step(240);

    auto* particles = engine::FindObjectOfType<ParticleManager>();
    if (!particles || !SaveManager::HasInstance() || !SaveManager::Instance().TmpPlayerData) {
        std::fprintf(stderr, "no particle manager or record in the scene\n");
        return 1;
    }
    SaveManager::Instance().TmpPlayerData->EffectSkinId = kBusySkin;
    particles->SetSkinEffect();
    const char* const kills[] = {"EnemyKill_R", "EnemyKill_G", "EnemyKill_B", "EnemyKill_RB", "EnemyKill_RG", "EnemyKill_BG"};
    for (int frame = 0; frame < 24; ++frame) {
        for (int k = 0; k < 6; ++k)
            SceneServices::EmitKillEffect(kills[k], Spread(frame * 6 + k, 24 * 6, -1.8f, 2.4f));
        driver.Step();
    }

    const char* const enemyNames[] = {"R", "G", "B", "RB", "RG", "BG", "Y", "P", "LB", "W"};
    const char* const shotNames[] = {"Red", "Green", "Blue", "Purple", "Yellow", "LightBlue"};
    std::vector<const engine::GameObject*> enemyPrefabs, shotPrefabs;
    for (const char* n : enemyNames)
        if (const auto* p = Prefab(std::string("prefabs/enemies/") + n)) enemyPrefabs.push_back(p);
    for (const char* n : shotNames)
        if (const auto* p = Prefab(std::string("prefabs/shots/") + n)) shotPrefabs.push_back(p);
    if (enemyPrefabs.empty() || shotPrefabs.empty()) return 1;
    for (int i = 0; i < kEnemies; ++i)
        FieldContext::Spawn(*enemyPrefabs[static_cast<std::size_t>(i) % enemyPrefabs.size()], Spread(i, kEnemies, 0.2f, 2.5f));
    for (int i = 0; i < kShots; ++i)
        FieldContext::Spawn(*shotPrefabs[static_cast<std::size_t>(i) % shotPrefabs.size()], Spread(i, kShots, -1.9f, 0.0f));
    // One frame so the new objects start and their renderers join the frame.
    driver.Step();

    int enemies = 0, shots = 0, live = 0;
    for (const BaseEnemy* e : engine::FindObjectsOfType<BaseEnemy>()) enemies += e->GetGameObject().ActiveInHierarchy();
    for (const BaseBullet* b : engine::FindObjectsOfType<BaseBullet>()) shots += b->GetGameObject().ActiveInHierarchy();
    for (const engine::ParticleSystem* s : engine::FindObjectsOfType<engine::ParticleSystem>()) live += s->ParticleCount();

    engine::RenderService& render = engine::RenderService::Of(world);
    auto target = engine::OffscreenRenderBackend::Create(kWidth, kHeight);
    if (!target) return 1;
    const engine::DrawList& frame = render.BuildFrame(world);
    std::size_t vertices = frame.Vertices().size();
    // The first draw makes the textures and glyph atlases; it is not timed.
    target->Submit(frame, render.Textures());
    std::vector<double> drawMs, buildMs;
    for (int i = 0; i < kDraws; ++i) {
        const auto start = Clock::now();
        const engine::DrawList& list = render.BuildFrame(world);
        const auto built = Clock::now();
        target->Submit(list, render.Textures());
        target->Present();
        const auto drawn = Clock::now();
        buildMs.push_back(std::chrono::duration<double, std::milli>(built - start).count());
        drawMs.push_back(std::chrono::duration<double, std::milli>(drawn - built).count());
    }
    std::printf("Crowded Arcade frame at %dx%d: %d enemies, %d shots, %d particles, %zu vertices in %zu commands; "
                "median of %d draws\n",
                kWidth, kHeight, enemies, shots, live, vertices, frame.Commands().size(), kDraws);
    std::printf("  build the draw commands: %.3f ms, draw them offscreen: %.3f ms\n", Median(buildMs), Median(drawMs));
    if (argc > 1) {
        // A picture of the frame, to see what is drawn.
        engine::PixelImage pixels;
        if (!target->ReadPixels(pixels) || !engine::WritePng(argv[1], pixels)) std::fprintf(stderr, "cannot write %s\n", argv[1]);
    }
    bench::Target("crowded_frame_offscreen_540x960_ms", Median(drawMs), "ms", bench::Goal::AtMost, 4.0);
    std::filesystem::remove_all(dir);
    return 0;
}
