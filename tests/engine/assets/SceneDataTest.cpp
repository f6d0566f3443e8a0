/*
 * Writes scene files, registers them with the world and loads them by name, checking that
 * references are in place when components wake. A scene with one unresolvable reference must fail
 * as a whole and leave no objects. The last test runs the validator over good and broken prefabs,
 * scenes, catalogs and settings and checks that each broken file yields one error.
 */
#include "AssetFixture.h"
#include "engine/assets/DataValidator.h"
#include "engine/assets/SceneLoader.h"

using asset_test::AssetTest;
using asset_test::Mover;
using engine::GameObject;

namespace {

// The target points at the prefab's own child, so each placed ship must end up referring to its
// own Tip.
constexpr const char* kShip =
    R"({"components": [{"type": "Mover", "target": {"ref": "Tip"}}], "children": [{"name": "Tip"}]})";

// A prefab instance with overrides, and a plain object whose references reach into that instance.
constexpr const char* kField = R"({"objects": [
  {"prefab": "prefabs/Ship", "name": "Player", "transform": {"localPosition": {"x": 3, "y": 0, "z": 0}}},
  {"name": "Spawner", "components": [{"type": "Mover", "target": {"ref": "Player/Tip"},
                                      "shot": {"prefab": "prefabs/Ship"}}]}
]})";

TEST_F(AssetTest, SceneFilesAreRegisteredByNameAndWakeWithReferencesSet) {
    Write("prefabs/Ship", kShip);
    Write("scenes/Field", kField);
    auto& world = driver_.GetWorld();
    // Only the scene counts; the prefab written beside it does not.
    EXPECT_EQ(engine::SceneLoader::RegisterScenes(world), 1);
    ASSERT_TRUE(world.LoadSceneNow("Field"));

    GameObject* player = GameObject::Find("Player");
    GameObject* spawner = GameObject::Find("Spawner");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(spawner, nullptr);
    EXPECT_FALSE(player->IsTemplate());
    EXPECT_EQ(player->GetTransform().LocalPosition(), (engine::Vector3{3, 0, 0}));
    GameObject* tip = &player->GetTransform().Find("Tip")->GetGameObject();
    EXPECT_EQ(player->GetComponent<Mover>()->target.Get(), tip);
    auto* spawnerMover = spawner->GetComponent<Mover>();
    // The scene's path enters the placed prefab under its given name, "Player", and reaches the
    // same Tip that the player's own Mover targets.
    EXPECT_EQ(spawnerMover->target.Get(), tip);
    // The shot refers to the prefab as a template and must not pick up the placed Player.
    EXPECT_EQ(spawnerMover->shot.Get(), engine::Resources::Load<GameObject>("prefabs/Ship"));
    EXPECT_TRUE(spawnerMover->targetSetAtAwake);
    EXPECT_TRUE(player->GetComponent<Mover>()->targetSetAtAwake);
    // The Movers of the player and the spawner wake. The template behind shot has a Mover as well,
    // but it must not add to the count.
    EXPECT_EQ(Mover::awakeCount, 2);
}

TEST_F(AssetTest, BrokenSceneLeavesNothingBehindAndNamesThePlace) {
    Write("prefabs/Ship", kShip);
    // The first object is sound and the second has a reference that finds nothing. The ship must
    // therefore be discarded along with the spawner.
    Write("scenes/Field", R"({"objects": [{"prefab": "prefabs/Ship"},
        {"name": "Spawner", "components": [{"type": "Mover", "target": {"ref": "Nobody"}}]}]})");
    auto& world = driver_.GetWorld();
    engine::SceneLoader::RegisterScenes(world);
    engine::Log::ClearLines();
    EXPECT_FALSE(world.LoadSceneNow("Field"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      File("scenes/Field") + ": $.objects[1].components[0].target: expected"));
    // The step gives anything left over from the failed load a chance to appear or wake before the
    // checks.
    driver_.Step();
    EXPECT_TRUE(engine::SceneManager::GetActiveScene().RootObjects().empty());
    EXPECT_EQ(Mover::awakeCount, 0);
}

TEST_F(AssetTest, ValidatorReportsEveryBrokenFileWithoutRunningGameCode) {
    Write("prefabs/Ship", kShip);
    Write("scenes/Field", kField);
    Write("catalogs/Bad", R"({"type": "Catalog", "steps": {}})");
    Write("scenes/Bad", R"({"objects": [{"prefab": "prefabs/Missing"}]})");
    // Read by its owner: checked against its schema.
    Write("settings/keys", R"({"AesKey": "k"})");
    Write("schemas/settings/keys", R"({"type": "object"})");
    Write("settings/broken", R"({)");
    const engine::DataValidator::Report report = engine::DataValidator::CheckAll(driver_.GetWorld());
    // Two prefab and catalog files, two scenes and two settings files make six; the schema is not
    // counted.
    EXPECT_EQ(report.files, 6);
    // Errors come in path order: catalogs, scenes, settings. settings/broken has no schema either,
    // but invalid JSON is the only error reported for it.
    ASSERT_EQ(report.errors.size(), 3u);
    EXPECT_EQ(report.errors[0], File("catalogs/Bad") + ": $.steps: expected a list");
    EXPECT_NE(report.errors[1].find(File("scenes/Bad") + ": $.objects[0].prefab: expected an existing prefab"),
              std::string::npos);
    EXPECT_NE(report.errors[2].find(File("settings/broken") + ": $: expected valid JSON"), std::string::npos);
    EXPECT_EQ(Mover::awakeCount, 0);
}

}  // namespace
