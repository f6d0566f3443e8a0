/*
 * Builds small JSON prefab and scene files that place other prefabs or build on a base scene,
 * loads them, and checks the resulting object trees. The fixture's constructor writes a chain of
 * three prefabs, and a test adds files of its own before it loads or validates them. Prefabs come
 * back from Resources as templates, which are compared with an instantiated copy, with a
 * hand-written equivalent, or with what another file's overrides asked for. Scenes are registered
 * with the world first and then loaded by name. The last test feeds broken forms to the validator
 * and matches the file and JSON path in its messages.
 */
#include "AssetFixture.h"
#include "engine/assets/DataValidator.h"
#include "engine/assets/SceneLoader.h"
#include "support/ObjectTreeDump.h"

using asset_test::AssetTest;
using asset_test::Hue;
using asset_test::Mover;
using engine::GameObject;
using engine::Resources;

namespace {

// Three levels: a ship places a turret, which places a gun; each refers into the part it places.
class PlacedPrefabTest : public AssetTest {
protected:
    PlacedPrefabTest() {
        // The file gives its root no name, so the root takes the last part of the path, "Gun".
        // Other files and the tests find it by that name.
        Write("prefabs/Gun", R"({"components": [{"type": "Mover", "target": {"ref": "Muzzle"}}],
                                "children": [{"name": "Muzzle"}]})");
        // A reference path starts below the root of the file it stands in, so "Gun" is the placed
        // child. The transform beside "prefab" belongs to the placement: it puts the gun at (0, 1,
        // 0), a position prefabs/Gun does not mention.
        Write("prefabs/Turret", R"({"components": [{"type": "Mover", "peer": {"ref": "Gun"}}],
                                   "children": [{"prefab": "prefabs/Gun", "transform": {"localPosition": {"x": 0, "y": 1, "z": 0}}}]})");
        // This path runs through two placed prefabs, so it can resolve only once the turret and
        // its gun have been built.
        Write("prefabs/Ship", R"({"components": [{"type": "Mover", "points": [{"ref": "Turret/Gun/Muzzle"}]}],
                                 "children": [{"prefab": "prefabs/Turret"}]})");
    }

    // The path is relative to go and leaves out its name. The result is a reference, so the path
    // must exist. ASSERT_NE cannot be used in a function that returns a value, hence EXPECT_NE,
    // which prints the path.
    static GameObject& Child(const GameObject& go, const char* path) {
        engine::Transform* found = go.GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetGameObject();
    }
};

TEST_F(PlacedPrefabTest, NestedThreeLevelsDeepInstantiatesWithReferencesIntoTheCopy) {
    GameObject* ship = Resources::Load<GameObject>("prefabs/Ship");
    ASSERT_NE(ship, nullptr);
    GameObject& copy = engine::Instantiate(*ship);
    GameObject& turret = Child(copy, "Turret");
    GameObject& gun = Child(copy, "Turret/Gun");
    GameObject& muzzle = Child(copy, "Turret/Gun/Muzzle");
    EXPECT_FALSE(gun.IsTemplate());
    EXPECT_EQ(gun.GetTransform().LocalPosition(), (engine::Vector3{0, 1, 0}));
    // The field's type decides what a reference yields. For the same muzzle, target holds the
    // GameObject and points[0] holds its Transform, while peer holds the Mover found on the gun.
    EXPECT_EQ(gun.GetComponent<Mover>()->target.Get(), &muzzle);
    EXPECT_EQ(turret.GetComponent<Mover>()->peer.Get(), gun.GetComponent<Mover>());
    ASSERT_EQ(copy.GetComponent<Mover>()->points.size(), 1u);
    EXPECT_EQ(copy.GetComponent<Mover>()->points[0].Get(), &muzzle.GetTransform());

    // The template holds its own placed objects, apart from the gun and turret templates.
    GameObject& templateGun = Child(*ship, "Turret/Gun");
    EXPECT_TRUE(templateGun.IsTemplate());
    EXPECT_NE(&templateGun, Resources::Load<GameObject>("prefabs/Gun"));
    // Instantiating the copy did not redirect the template: its gun still points at the template's
    // own muzzle.
    EXPECT_EQ(templateGun.GetComponent<Mover>()->target.Get(), &Child(*ship, "Turret/Gun/Muzzle"));
}

TEST_F(PlacedPrefabTest, PlacedPrefabsBuildTheObjectsTheyWouldAsWrittenOut) {
    // The root needs an explicit name, or it would be called "ShipWritten" after its file. All
    // references now count from this one file's root, so the turret's "Gun" becomes "Turret/Gun"
    // and the gun's "Muzzle" becomes "Turret/Gun/Muzzle".
    Write("prefabs/ShipWritten", R"({"name": "Ship", "components": [{"type": "Mover", "points": [{"ref": "Turret/Gun/Muzzle"}]}],
      "children": [{"name": "Turret", "components": [{"type": "Mover", "peer": {"ref": "Turret/Gun"}}],
                    "children": [{"name": "Gun", "transform": {"localPosition": {"x": 0, "y": 1, "z": 0}},
                                  "components": [{"type": "Mover", "target": {"ref": "Turret/Gun/Muzzle"}}],
                                  "children": [{"name": "Muzzle"}]}]}]})");
    GameObject* placed = Resources::Load<GameObject>("prefabs/Ship");
    GameObject* written = Resources::Load<GameObject>("prefabs/ShipWritten");
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(written, nullptr);
    // The diff is a list of the operations that would turn the first tree into the second, so
    // equal trees give an empty list. On failure the printed list shows which paths differ.
    const engine::Json differences = engine::Json::diff(testing_support::ObjectTreeDump::Of({placed}),
                                                        testing_support::ObjectTreeDump::Of({written}));
    EXPECT_TRUE(differences.empty()) << differences.dump(1);
}

TEST_F(PlacedPrefabTest, OverridesAndAdditionsDeepInsideAPlacedPrefabLeaveTheTemplatesUntouched) {
    // Keys under "overrides" are paths counted from the placed prefab's root, with "." for that
    // root itself. An entry named after a component type, such as "Mover", changes the component
    // already there, while "components" and "children" add new ones. The gun therefore ends with
    // two Movers and the muzzle with one child.
    Write("prefabs/Carrier", R"({
      "children": [{"name": "Deck"}, {
        "prefab": "prefabs/Ship", "name": "Escort",
        "overrides": {
          "Turret/Gun": {"tag": "Armed", "Mover": {"speed": 7, "hue": "Blue", "target": {"ref": "Deck"}},
                         "components": [{"type": "Mover", "id": "extra", "target": {"ref": "."}}]},
          "Turret/Gun/Muzzle": {"active": false, "transform": {"localScale": {"x": 2, "y": 2, "z": 2}},
                                "children": [{"name": "Flash"}]},
          ".": {"Mover": {"enabled": false, "points": [{"ref": "Deck"}, {"ref": "Escort/Turret"}]}}
        },
        "children": [{"name": "Wake", "components": [{"type": "Mover", "peer": {"ref": "#extra"}}]}]
      }]
    })");
    GameObject* carrier = Resources::Load<GameObject>("prefabs/Carrier");
    ASSERT_NE(carrier, nullptr);
    GameObject& escort = Child(*carrier, "Escort");
    GameObject& gun = Child(escort, "Turret/Gun");
    GameObject& muzzle = Child(escort, "Turret/Gun/Muzzle");
    std::vector<Mover*> movers;
    gun.GetComponents(movers);
    // The overridden Mover comes first and the added one second; the indexed checks below depend
    // on that order.
    ASSERT_EQ(movers.size(), 2u);
    EXPECT_EQ(gun.Tag(), "Armed");
    EXPECT_FLOAT_EQ(movers[0]->speed, 7);
    EXPECT_EQ(movers[0]->hue, Hue::Blue);
    // References in overrides resolve in the placing file: "Deck" and "." are the carrier's.
    EXPECT_EQ(movers[0]->target.Get(), &Child(*carrier, "Deck"));
    EXPECT_EQ(movers[1]->target.Get(), carrier);
    // "#extra" is the id of the Mover that the override added. It is found from a child that the
    // placement adds in another section of the file.
    EXPECT_EQ(Child(escort, "Wake").GetComponent<Mover>()->peer.Get(), movers[1]);
    EXPECT_FALSE(muzzle.ActiveSelf());
    EXPECT_EQ(muzzle.GetTransform().LocalScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(muzzle.GetTransform().GetChild(0).GetGameObject().Name(), "Flash");
    EXPECT_FALSE(escort.GetComponent<Mover>()->Enabled());
    // A list is replaced as a whole, here by a longer one.
    const auto& points = escort.GetComponent<Mover>()->points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].Get(), &Child(*carrier, "Deck").GetTransform());
    // The path uses the name given by the placement, "Escort", and not the prefab's own name,
    // "Ship".
    EXPECT_EQ(points[1].Get(), &Child(escort, "Turret").GetTransform());

    // The overrides went through prefabs/Ship to an object that comes from prefabs/Gun, so both
    // templates are checked for leaked changes.
    for (const char* path : {"prefabs/Ship", "prefabs/Gun"}) {
        GameObject* original = Resources::Load<GameObject>(path);
        ASSERT_NE(original, nullptr);
        // In prefabs/Gun the gun is the root itself, so there is no path to follow.
        GameObject& originalGun = std::string_view(path) == "prefabs/Gun" ? *original : Child(*original, "Turret/Gun");
        std::vector<Mover*> kept;
        originalGun.GetComponents(kept);
        ASSERT_EQ(kept.size(), 1u) << path;
        // Neither file sets a speed, so 1 is the Mover's default. A leaked override would show as
        // 7.
        EXPECT_FLOAT_EQ(kept[0]->speed, 1) << path;
        EXPECT_EQ(kept[0]->target.Get(), &Child(originalGun, "Muzzle")) << path;
        EXPECT_EQ(originalGun.Tag(), "Untagged") << path;
        EXPECT_TRUE(Child(originalGun, "Muzzle").ActiveSelf()) << path;
        EXPECT_EQ(Child(originalGun, "Muzzle").GetTransform().ChildCount(), 0) << path;
    }
}

TEST_F(PlacedPrefabTest, APrefabFileMayBeOnePlacedPrefabWithOverrides) {
    // Here the "prefab" entry is the root of the file and not a child. The "." override raises the
    // speed from the default 1 to 3, and the root is named after the new file, not "Gun".
    Write("prefabs/BigGun", R"({"prefab": "prefabs/Gun", "overrides": {".": {"Mover": {"speed": 3}}}})");
    GameObject* big = Resources::Load<GameObject>("prefabs/BigGun");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Name(), "BigGun");
    EXPECT_FLOAT_EQ(big->GetComponent<Mover>()->speed, 3);
    EXPECT_EQ(big->GetComponent<Mover>()->target.Get(), &Child(*big, "Muzzle"));
}

TEST_F(PlacedPrefabTest, SceneVariantOfAVariantAppliesEachFileOverItsBase) {
    Write("scenes/Field", R"({"objects": [
      {"name": "Rules", "id": "rules", "components": [{"type": "Mover", "speed": 1, "hue": "Red"}]},
      {"prefab": "prefabs/Ship", "name": "Player"}
    ]})");
    // The id "rules" is declared in scenes/Field, so a variant can refer to objects of its base by
    // id.
    Write("scenes/Field_Fast", R"({"base": "Field",
      "overrides": {"Rules": {"Mover": {"speed": 5, "hue": "Green"}}},
      "objects": [{"name": "Wave", "components": [{"type": "Mover", "target": {"ref": "#rules"}}]}]})");
    // These override paths start at the scene's root objects. "Wave" exists only because
    // Field_Fast adds it, so the overrides have to apply to Field_Fast's result and not to Field
    // alone.
    Write("scenes/Field_Fast_Blue", R"({"base": "Field_Fast",
      "overrides": {"Rules": {"Mover": {"hue": "Blue"}},
                    "Player/Turret/Gun": {"Mover": {"target": {"ref": "Wave"}}},
                    "Wave": {"layer": 3}},
      "objects": [{"name": "Boss"}]})");
    auto& world = driver_.GetWorld();
    // Variants count as scenes of their own, which makes three. Registration comes first because
    // LoadSceneNow is given only a name.
    EXPECT_EQ(engine::SceneLoader::RegisterScenes(world), 3);
    ASSERT_TRUE(world.LoadSceneNow("Field_Fast_Blue"));

    std::vector<std::string> names;
    for (GameObject* root : engine::SceneManager::GetActiveScene().RootObjects()) names.push_back(root->Name());
    // The innermost base contributes its roots first, then each variant appends its own.
    EXPECT_EQ(names, (std::vector<std::string>{"Rules", "Player", "Wave", "Boss"}));
    GameObject* rules = GameObject::Find("Rules");
    GameObject* wave = GameObject::Find("Wave");
    ASSERT_NE(rules, nullptr);
    ASSERT_NE(wave, nullptr);
    // Speed goes from 1 to 5 in Field_Fast and stays there, since Field_Fast_Blue does not mention
    // it. Hue goes from Red to Green to Blue.
    EXPECT_FLOAT_EQ(rules->GetComponent<Mover>()->speed, 5);
    EXPECT_EQ(rules->GetComponent<Mover>()->hue, Hue::Blue);
    EXPECT_EQ(wave->Layer(), 3);
    EXPECT_EQ(wave->GetComponent<Mover>()->target.Get(), rules);
    EXPECT_EQ(Child(*GameObject::Find("Player"), "Turret/Gun").GetComponent<Mover>()->target.Get(), wave);
    EXPECT_TRUE(wave->GetComponent<Mover>()->targetSetAtAwake);

    // The base scene itself still loads as written.
    ASSERT_TRUE(world.LoadSceneNow("Field"));
    driver_.Step();
    ASSERT_NE(GameObject::Find("Rules"), nullptr);
    EXPECT_EQ(GameObject::Find("Rules")->GetComponent<Mover>()->hue, Hue::Red);
    EXPECT_EQ(GameObject::Find("Wave"), nullptr);
}

TEST_F(PlacedPrefabTest, ValidatorAcceptsPlacedPrefabsAndVariantsAndRefusesTheirBrokenForms) {
    // The placement gives no name, so the object is called "Ship", and the variants below address
    // it that way.
    Write("scenes/Field", R"({"objects": [{"prefab": "prefabs/Ship", "overrides": {"Turret": {"Mover": {"speed": 2}}}}]})");
    Write("scenes/Field_Quick", R"({"base": "Field", "overrides": {"Ship/Turret/Gun": {"active": false}}})");
    // The path is valid but the value has the wrong type. The error must name this file, which
    // wrote the value, and not the base.
    Write("scenes/Field_Broken", R"({"base": "Field", "overrides": {"Ship/Turret": {"Mover": {"speed": "fast"}}}})");
    Write("scenes/Field_Orphan", R"({"base": "Nowhere"})");
    // Component indices count from zero. The gun has one Mover, so index 1 is out of range even
    // though the entry changes nothing.
    Write("prefabs/Fleet", R"({"children": [{"prefab": "prefabs/Ship", "overrides": {"Turret/Gun": {"Mover[1]": {}}}}]})");
    const engine::DataValidator::Report report = engine::DataValidator::CheckAll(driver_.GetWorld());
    // Three prefabs from the constructor, four scenes and prefabs/Fleet make eight.
    EXPECT_EQ(report.files, 8);
    ASSERT_EQ(report.errors.size(), 3u) << report.errors[0];
    EXPECT_NE(report.errors[0].find(File("prefabs/Fleet") + R"(: $.children[0].overrides["Turret/Gun"].Mover[1]: )"
                                                            "expected an index below 1"),
              std::string::npos)
        << report.errors[0];
    EXPECT_NE(report.errors[1].find(File("scenes/Field_Broken") +
                                    R"(: $.overrides["Ship/Turret"].Mover.speed: expected a number)"),
              std::string::npos)
        << report.errors[1];
    EXPECT_NE(report.errors[2].find(File("scenes/Field_Orphan") + ": $.base: expected a scene \"Nowhere\" that loads"),
              std::string::npos)
        << report.errors[2];
    // Checking the files must not wake the components they describe.
    EXPECT_EQ(Mover::awakeCount, 0);
}

}  // namespace
