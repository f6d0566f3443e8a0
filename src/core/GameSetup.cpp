/*
 * Prepares a world so that its data files can be loaded. Setup fills the world's component
 * registry with the engine's types, the game's own and those of the game and title scenes, then
 * loads the physics settings and registers the scenes. The registry is filled before any scene is
 * registered, so the type names in scene and prefab files already have a class behind them. The
 * catalog classes go through the same registry as assets, under names given as text.
 */
#include "core/GameSetup.h"

#include "audio/SoundButton.h"
#include "comfort/RegisterComfortComponents.h"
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
#include "game/GameSceneTypes.h"
#include "effects/CanvasGame.h"
#include "field/RegisterFieldComponents.h"
#include "levels/RegisterLevelComponents.h"
#include "puzzle/RegisterPuzzleComponents.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Platform.h"
#include "ranking/LeaderboardManager.h"
#include "ranking/NCMBManagerRE.h"
#include "ranking/NCMBRestController.h"
#include "ranking/QuickRanking.h"
#include "ranking/RankingPanel.h"
#include "ranking/RankingSample.h"
#include "save/SaveManager.h"
#include "save/Takeover.h"
#include "title/CanvasTitle.h"
#include "title/MainManager.h"
#include "title/TitleSceneTypes.h"
#include "ui/ExtendUI_BlinkingText.h"
#include "ui/ExtendUI_FadeGroup.h"
#include "ui/ExtendUI_OneTimeText.h"
#include "ui/UIManager.h"
#include "ui/UIManager_Game.h"
#include "ui/UIManager_Title.h"

namespace {

// Every type that prefab, scene and catalog files may name in "type"; a new component or catalog
// class of the game is added here.
void RegisterGameTypes(engine::ComponentRegistry& registry) {
    // Components are registered by class alone, with no name passed here, unlike the catalogs
    // further down.
    registry.Register<MainManager>();
    registry.Register<ObjectPool>();
    registry.Register<ScriptableManager>();
    registry.Register<Takeover>();
    registry.Register<SaveManager>();
    registry.Register<LeaderboardManager>();
    registry.Register<NCMBRest::NCMBRestController>();
    registry.Register<NCMBManagerRE>();
    registry.Register<QuickRanking>();
    registry.Register<RankingPanel>();
    registry.Register<RankingSample>();

    registry.Register<SoundButton>();
    registry.Register<ExtendUI_CanvasGroup>();
    registry.Register<ExtendUI_Canvas>();
    registry.Register<ExtendUI_FadeGroup>();
    registry.Register<ExtendUI_Text>();
    registry.Register<ExtendUI_BlinkingText>();
    registry.Register<ExtendUI_OneTimeText>();
    registry.Register<UIManager>();
    registry.Register<UIManager_Title>();
    registry.Register<UIManager_Game>();
    registry.Register<CanvasTitle>();
    registry.Register<CanvasGame>();
    // These four folders keep their own lists; a new component of theirs belongs in the matching
    // function, not here.
    RegisterFieldComponents(registry);
    RegisterLevelComponents(registry);
    RegisterPuzzleComponents(registry);
    RegisterComfortComponents(registry);

    // The text is the name that catalog files use for the class. Renaming a class leaves its files
    // working as long as this string stays; changing the string means changing the files too.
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
    // The registry belongs to this world, so another world needs its own Setup call before it can
    // load the game's files.
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Of(world);
    // All four calls add to the same registry; a type left out of them cannot be built from a file
    // that names it.
    engine::RegisterEngineComponents(registry);
    RegisterGameTypes(registry);
    RegisterGameSceneTypes(registry);
    RegisterTitleSceneTypes(registry);
    // The layer collision matrix; a broken file is logged and every layer collides.
    engine::Physics2D::LoadSettings(engine::Platform::DataDirectory() + "/settings/physics.json");
    // With no scene files the world knows no scene, and the start-up says so and stops.
    engine::SceneLoader::RegisterScenes(world);
    return true;
}
