#include "core/GameSetup.h"

#include "core/BulletDataCatalog.h"
#include "core/EnemyConfigData.h"
#include "core/EnemyObjCatalog.h"
#include "core/LayerSettingData.h"
#include "core/LevelCatalog.h"
#include "core/MedalDataCatalog.h"
#include "core/ObjectPool.h"
#include "core/PuzzleDataCatalog.h"
#include "core/ScriptableManager.h"
#include "core/SettingData.h"
#include "core/ShopDataCatalog.h"
#include "core/UpgradeDataCatalog.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/World.h"
#include "save/Takeover.h"
#include "title/MainManager.h"

namespace {

// Every type that prefab, scene and catalog files may name in "type"; a new component or catalog
// class of the game is added here.
void RegisterGameTypes(engine::ComponentRegistry& registry) {
    registry.Register<MainManager>();
    registry.Register<ObjectPool>();
    registry.Register<ScriptableManager>();
    registry.Register<Takeover>();

    registry.RegisterAsset<BulletDataCatalog>("BulletDataCatalog");
    registry.RegisterAsset<EnemyConfigData>("EnemyConfigData");
    registry.RegisterAsset<EnemyObjCatalog>("EnemyObjCatalog");
    registry.RegisterAsset<LayerSettingData>("LayerSettingData");
    registry.RegisterAsset<LevelCatalog>("LevelCatalog");
    registry.RegisterAsset<MedalDataCatalog>("MedalDataCatalog");
    registry.RegisterAsset<PuzzleDataCatalog>("PuzzleDataCatalog");
    registry.RegisterAsset<SettingData>("SettingData");
    registry.RegisterAsset<ShopDataCatalog>("ShopDataCatalog");
    registry.RegisterAsset<UpgradeDataCatalog>("UpgradeDataCatalog");
}

}  // namespace

bool GameSetup::Setup(engine::World& world) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Of(world);
    engine::RegisterEngineComponents(registry);
    RegisterGameTypes(registry);
    // With no scene files the world knows no scene, and the start-up says so and stops.
    engine::SceneLoader::RegisterScenes(world);
    return true;
}
