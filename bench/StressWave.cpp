#include "bench/StressWave.h"

#include <algorithm>

#include "core/EnemyObjCatalog.h"
#include "core/ScriptableManager.h"
#include "effects/ParticleManager.h"
#include "engine/app/HeadlessDriver.h"
#include "field/BaseBullet.h"
#include "field/BaseEnemy.h"
#include "field/FieldContext.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "game/SceneServices.h"
#include "save/PlayerData.h"
#include "save/SaveManager.h"

namespace stress {
namespace {

// Enemies fill the upper field and leave before the warning line at y -1.25; shots start below them.
// Enemies keep to the left half and most shots to the right one, so that the field stays crowded:
// one shot in `kCrossingShots` flies up through the enemies and kills or fuses.
constexpr float kFieldHalfWidth = 1.4f;
constexpr int kCrossingShots = 10;
constexpr float kEnemyTop = 2.6f, kEnemyBottom = 0.2f;
constexpr float kRetireBelow = -0.8f;
constexpr float kShotTop = -0.4f, kShotBottom = -1.9f;

}  // namespace

float WaveKeeper::Next() {
    // xorshift64*: a stream of its own, so the game's random sequence stays the game's.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) * (1.0f / 16777216.0f);
}

void WaveKeeper::Reserve() {
    // Pools keep inactive copies too, and fusions add shots of their own: room for several times the counts.
    enemyScratch_.reserve(static_cast<std::size_t>(settings.enemies) * 4);
    shotScratch_.reserve(static_cast<std::size_t>(settings.shots) * 4);
}

void WaveKeeper::Retire() {
    engine::FindObjectsOfType(enemyScratch_);
    for (BaseEnemy* enemy : enemyScratch_)
        if (enemy->GetTransform().Position().y < kRetireBelow) enemy->abandonEnemy_NoneKill();
}

void WaveKeeper::Update() {
    GameManager* shots = SceneServices::Shots();
    if (!shots || enemyTemplates.empty()) return;
    if (settings.retireEvery > 0 && ++frame_ % settings.retireEvery == 0) Retire();

    enemies_ = shots->EnemyCount;
    for (; enemies_ < settings.enemies; ++enemies_) {
        const auto pick = static_cast<std::size_t>(Next() * static_cast<float>(enemyTemplates.size()));
        const engine::Vector3 at{-kFieldHalfWidth * Next(), kEnemyBottom + (kEnemyTop - kEnemyBottom) * Next(), 0};
        FieldContext::Spawn(*enemyTemplates[std::min(pick, enemyTemplates.size() - 1)], at);
    }

    engine::FindObjectsOfType(shotScratch_);
    shots_ = static_cast<int>(shotScratch_.size());
    static constexpr BulletColors kColors[] = {BulletColors::Red, BulletColors::Green, BulletColors::Blue};
    for (; shots_ < settings.shots; ++shots_) {
        const BulletColors color = kColors[static_cast<std::size_t>(Next() * 3) % 3];
        const bool crossing = ++shotSerial_ % kCrossingShots == 0;
        const float x = crossing ? -kFieldHalfWidth * Next() : kFieldHalfWidth * Next();
        shots->OrderColorShot(color, {x, kShotBottom + (kShotTop - kShotBottom) * Next(), 0});
    }
}

WaveKeeper* Start(engine::HeadlessDriver& driver, const Settings& settings, std::string& error) {
    engine::World& world = driver.GetWorld();
    if (!world.LoadSceneNow("Game")) {
        error = "the game scene did not load";
        return nullptr;
    }
    // Past the opening: the run takes touches.
    const bool running = driver.RunUntil(
        [] {
            const MainManager_Game* controller = MainManager_Game::Instance.Get();
            return controller && controller->GameCheck();
        },
        30);
    if (!running) {
        error = "the run did not start within 30 s";
        return nullptr;
    }
    const EnemyObjCatalog* catalog =
        ScriptableManager::HasInstance() ? ScriptableManager::Instance()._EnemyObjCatalog.Get() : nullptr;
    auto* particles = engine::FindObjectOfType<ParticleManager>();
    if (!catalog || catalog->_EnemyObjList.empty() || !particles || !SaveManager::HasInstance() ||
        !SaveManager::Instance().TmpPlayerData) {
        error = "the scene has no enemy catalog, particle manager or player record";
        return nullptr;
    }
    SaveManager::Instance().TmpPlayerData->EffectSkinId = settings.skin;
    particles->SetSkinEffect();

    auto& keeper = engine::GameObject::Create("StressWave").AddComponent<WaveKeeper>();
    keeper.settings = settings;
    for (const auto& e : catalog->_EnemyObjList)
        if (const engine::GameObject* t = e.Get()) keeper.enemyTemplates.push_back(t);
    keeper.Reserve();
    return &keeper;
}

}  // namespace stress
