/*
 * Loads prefab and catalog files through Resources and checks what ends up in the objects: plain
 * values, enums given by name, lists, and references inside and outside the prefab. The fixture
 * writes a ship, a shot and a catalog that refer to one another, so loading the ship also brings
 * in the other two. Further tests instantiate the ship, load the same path again under different
 * types, and repeat a failed load to show that both results and errors are kept. The last test
 * covers two of the engine's own component types.
 */
#include "AssetFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"

using asset_test::AssetTest;
using asset_test::Catalog;
using asset_test::Hue;
using asset_test::Mover;
using engine::GameObject;
using engine::Resources;

namespace {

// A ship whose root component refers into its own hierarchy, to another prefab and to a catalog.
constexpr const char* kShip = R"({
  "tag": "Enemy", "layer": 9,
  "transform": {"localPosition": {"x": 1, "y": 2, "z": 0}},
  "components": [{
    "type": "Mover", "id": "root",
    "speed": 2.5, "hue": "Blue", "direction": {"x": 0, "y": -1},
    "steps": [{"count": 3, "hue": "Green"}, {"count": 1}],
    "target": {"ref": "Tip"}, "peer": {"ref": "#tipMover"},
    "points": [{"ref": "."}, {"ref": "Tip/Muzzle"}],
    "shot": {"prefab": "prefabs/Shot"}, "catalog": {"asset": "catalogs/Waves"}
  }],
  "children": [{
    "name": "Tip", "active": false,
    "components": [{"type": "Mover", "id": "tipMover", "target": {"ref": "."}, "enabled": false}],
    "children": [{"name": "Muzzle"}]
  }]
})";

// Files are written in the constructor, so they exist before a test body makes its first request.
class PrefabLoadTest : public AssetTest {
protected:
    PrefabLoadTest() {
        Write("prefabs/Ship", kShip);
        // A speed of 9 differs from the Mover's default of 1, so a check can tell that this file
        // was read.
        Write("prefabs/Shot", R"({"components": [{"type": "Mover", "speed": 9}]})");
        // The null entry must stay in the list as an empty reference and not be dropped, which is
        // why two entries are expected later.
        Write("catalogs/Waves", R"({"type": "Catalog", "steps": [{"count": 2, "hue": "Blue"}],
                                   "prefabs": [{"prefab": "prefabs/Shot"}, null]})");
    }
};

TEST_F(PrefabLoadTest, ReadsValuesEnumsByNameListsAndReferences) {
    GameObject* ship = Resources::Load<GameObject>("prefabs/Ship");
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(ship->IsTemplate());
    // The file gives no name, so the root is named after the last part of its path.
    EXPECT_EQ(ship->Name(), "Ship");
    EXPECT_EQ(ship->Tag(), "Enemy");
    EXPECT_EQ(ship->Layer(), 9);
    EXPECT_EQ(ship->GetTransform().LocalPosition(), (engine::Vector3{1, 2, 0}));

    auto* mover = ship->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->hue, Hue::Blue);
    // The file leaves out z, which stays 0.
    EXPECT_EQ(mover->direction, (engine::Vector3{0, -1, 0}));
    ASSERT_EQ(mover->steps.size(), 2u);
    EXPECT_EQ(mover->steps[0].count, 3);
    EXPECT_EQ(mover->steps[0].hue, Hue::Green);
    // The second step gives only a count, so its hue keeps the default, Red.
    EXPECT_EQ(mover->steps[1].hue, Hue::Red);

    GameObject& tip = ship->GetTransform().GetChild(0).GetGameObject();
    EXPECT_FALSE(tip.ActiveSelf());
    EXPECT_EQ(mover->target.Get(), &tip);
    // "#tipMover" names a component by its id, whereas the target above is found by object path.
    EXPECT_EQ(mover->peer.Get(), tip.GetComponent<Mover>());
    EXPECT_FALSE(tip.GetComponent<Mover>()->Enabled());
    // "." means the root of the file, not the object that holds the reference, so Tip's target is
    // the ship.
    EXPECT_EQ(tip.GetComponent<Mover>()->target.Get(), ship);
    ASSERT_EQ(mover->points.size(), 2u);
    EXPECT_EQ(mover->points[0].Get(), &ship->GetTransform());
    EXPECT_EQ(mover->points[1].Get(), tip.GetTransform().Find("Muzzle"));
    // A reference to another prefab yields the same object that a direct load returns, not a
    // second copy.
    EXPECT_EQ(mover->shot.Get(), Resources::Load<GameObject>("prefabs/Shot"));

    Catalog* waves = Resources::Load<Catalog>("catalogs/Waves");
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(mover->catalog.Get(), waves);
    ASSERT_EQ(waves->steps.size(), 1u);
    EXPECT_EQ(waves->steps[0].hue, Hue::Blue);
    ASSERT_EQ(waves->prefabs.size(), 2u);
    EXPECT_EQ(waves->prefabs[0].Get(), mover->shot.Get());
    EXPECT_TRUE(waves->prefabs[1].IsNone());
}

TEST_F(PrefabLoadTest, InstantiatedCopyRefersIntoItselfAndKeepsOutsideReferences) {
    GameObject* ship = Resources::Load<GameObject>("prefabs/Ship");
    ASSERT_NE(ship, nullptr);
    // Instantiating has to tell two kinds of reference apart. Those that point inside the ship
    // must move to the matching object in the copy, while those to the shot and the catalog must
    // keep pointing at the shared originals.
    GameObject& copy = engine::Instantiate(*ship);
    auto* mover = copy.GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    GameObject& tip = copy.GetTransform().GetChild(0).GetGameObject();
    EXPECT_EQ(mover->target.Get(), &tip);
    EXPECT_EQ(mover->peer.Get(), tip.GetComponent<Mover>());
    // The upward reference is redirected too: the copied Tip points at the copy and not at the
    // template.
    EXPECT_EQ(tip.GetComponent<Mover>()->target.Get(), &copy);
    EXPECT_EQ(mover->points[0].Get(), &copy.GetTransform());
    EXPECT_EQ(mover->points[1].Get(), tip.GetTransform().Find("Muzzle"));
    EXPECT_EQ(mover->shot.Get(), Resources::Load<GameObject>("prefabs/Shot"));
    EXPECT_EQ(mover->catalog.Get(), Resources::Load<Catalog>("catalogs/Waves"));
    EXPECT_EQ(mover->steps.size(), 2u);
}

TEST_F(PrefabLoadTest, LoadsEachPathOnceAndAdaptsToTheRequestedType) {
    GameObject* first = Resources::Load<GameObject>("prefabs/Shot");
    ASSERT_NE(first, nullptr);
    // The cache answers from memory: a changed file is not read again in this world.
    Write("prefabs/Shot", R"({"components": [{"type": "Mover", "speed": 1}]})");
    EXPECT_EQ(Resources::Load<GameObject>("prefabs/Shot"), first);
    // The request names a component type, so the answer is the Mover on the prefab's root, taken
    // from the object already loaded.
    EXPECT_EQ(Resources::Load<Mover>("prefabs/Shot"), first->GetComponent<Mover>());
    // The file on disk now says 1; still reading 9 shows that the first load is what was returned.
    EXPECT_FLOAT_EQ(first->GetComponent<Mover>()->speed, 9);

    // Lines logged earlier must not satisfy the check below.
    engine::Log::ClearLines();
    EXPECT_EQ(Resources::Load<Catalog>("prefabs/Shot"), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "it holds a prefab"));

    // A broken file is reported on each request and never half-used, even once it is fixed on disk.
    Write("prefabs/Broken", R"({"components": [{"type": "Mover", "speed": "fast"}]})");
    std::string error;
    EXPECT_EQ(Resources::TryLoad("prefabs/Broken", error), nullptr);
    // The file is valid now, so a second read would succeed. Getting null and the same message
    // shows that the failure itself was remembered.
    Write("prefabs/Broken", R"({"components": [{"type": "Mover"}]})");
    std::string again;
    EXPECT_EQ(Resources::TryLoad("prefabs/Broken", again), nullptr);
    EXPECT_EQ(again, error);
}

}  // namespace

namespace {

TEST_F(AssetTest, EngineComponentTypesAreRegistered) {
    // The collider's size has two components, so the JSON object carries only x and y.
    Write("prefabs/Wall", R"({"components": [{"type": "BoxCollider2D", "isTrigger": true, "size": {"x": 2, "y": 3}}]})");
    GameObject* wall = Resources::Load<GameObject>("prefabs/Wall");
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(wall->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_EQ(wall->GetComponent<engine::BoxCollider2D>()->Size(), (engine::Vector2{2, 3}));

    // An image's own kind has a key of its own, since "type" names the component.
    Write("prefabs/Gauge", R"({"components": [{"type": "RectTransform"},
                                             {"type": "Image", "imageType": "Filled", "fillAmount": 0.25}]})");
    GameObject* gauge = Resources::Load<GameObject>("prefabs/Gauge");
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(gauge->GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(gauge->GetComponent<engine::Image>()->type, engine::ImageType::Filled);
    EXPECT_FLOAT_EQ(gauge->GetComponent<engine::Image>()->FillAmount(), 0.25f);
}

}  // namespace
