/*
 * Checks that broken data files are refused with an error that names the file, the JSON path and
 * the expectation. Each row of kCases is written beside the same set of helper files, loaded as a
 * scene or through Resources according to its path, and its message searched for the expected
 * parts. Two separate tests cover errors that involve more than one file: a broken file reached
 * through a reference, and files that refer to each other.
 */
#include "AssetFixture.h"
#include "engine/assets/SceneLoader.h"

using asset_test::AssetTest;

namespace {

struct BrokenCase {
    // Also becomes the test's name, so labels must still differ once their spaces and signs have
    // turned into underscores.
    const char* label;
    // The file under test, at prefabs/Broken, catalogs/Broken or scenes/Broken as `path` says.
    const char* path;
    // The whole content of the file; it may name the helper files that the test writes first.
    const char* text;
    // The JSON path and the expectation that the message must name (after the file name).
    const char* where;
    // A fragment is enough, as it is searched for anywhere in the message; `where` has to be the
    // complete JSON path.
    const char* expected;
};

// Indices in `where` count from 0, so the second component's speed is $.components[1].speed. Plain
// keys follow a dot, while object paths such as "Gun/Barrel" or "." stand quoted in brackets. In
// overrides "." means the placed root itself. Most rows break one thing only, so that the message
// can be traced to it.
const BrokenCase kCases[] = {
    {"bad JSON", "prefabs/Broken", R"({"name": "A",)", "$", "expected valid JSON (parse error at line 1"},
    {"wrong value type", "prefabs/Broken", R"({"components": [{"type": "Mover"}, {"type": "Mover", "speed": "fast"}]})",
     "$.components[1].speed", "expected a number"},
    {"unknown component type", "prefabs/Broken", R"({"children": [{"components": [{"type": "Nope"}]}]})",
     "$.children[0].components[0].type", "expected a registered component type, not \"Nope\""},
    {"unknown enum name", "prefabs/Broken", R"({"components": [{"type": "Mover", "steps": [{"hue": "Pink"}]}]})",
     "$.components[0].steps[0].hue", "expected a Hue name (one of Red, Green, Blue)"},
    {"enum as a number", "prefabs/Broken", R"({"components": [{"type": "Mover", "hue": 2}]})",
     "$.components[0].hue", "expected a Hue name"},
    {"missing referenced prefab", "prefabs/Broken", R"({"components": [{"type": "Mover", "shot": {"prefab": "prefabs/Gone"}}]})",
     "$.components[0].shot", "expected an existing prefab \"prefabs/Gone\""},
    {"unknown field", "prefabs/Broken", R"({"components": [{"type": "Mover", "sped": 2}]})",
     "$.components[0].sped", "expected one of the fields type, id, enabled, speed"},
    {"unknown object key", "prefabs/Broken", R"({"nmae": "A"})", "$.nmae", "expected one of the fields id, name"},
    {"local path names nothing", "prefabs/Broken", R"({"components": [{"type": "Mover", "target": {"ref": "Tip"}}]})",
     "$.components[0].target", "\"Tip\" names none"},
    {"reference to an object without the component", "prefabs/Broken",
     R"({"components": [{"type": "Mover", "peer": {"ref": "Tip"}}], "children": [{"name": "Tip"}]})",
     "$.components[0].peer", "expected an object with a component of this field's type; \"Tip\" has Transform"},
    {"asset of another type", "prefabs/Broken", R"({"components": [{"type": "Mover", "catalog": {"asset": "catalogs/Other"}}]})",
     "$.components[0].catalog", "is a Other"},
    {"path out of the data folder", "prefabs/Broken", R"({"components": [{"type": "Mover", "shot": {"prefab": "prefabs/../../x"}}]})",
     "$.components[0].shot", "expected a path below the data folder"},
    {"layer out of range", "prefabs/Broken", R"({"layer": 32})", "$.layer", "expected a layer from 0 to 31"},
    {"duplicate id", "prefabs/Broken", R"({"id": "a", "children": [{"id": "a"}]})", "$.children[0].id", "used twice"},
    // Placed prefabs and their overrides; prefabs/Turret places prefabs/Gun (Mover, child Muzzle).
    {"prefabs placing each other in a cycle", "prefabs/Broken", R"({"children": [{"prefab": "prefabs/Loop"}]})",
     "$.children[0].prefab", "(prefabs/Broken -> prefabs/Loop -> prefabs/Broken)"},
    {"override path names nothing", "prefabs/Broken",
     R"({"children": [{"prefab": "prefabs/Turret", "overrides": {"Gun/Barrel": {"active": false}}}]})",
     R"($.children[0].overrides["Gun/Barrel"])", "\"Gun/Barrel\" names no object"},
    {"override of an unknown field", "prefabs/Broken",
     R"({"children": [{"prefab": "prefabs/Turret", "overrides": {"Gun": {"Mover": {"sped": 2}}}}]})",
     "$.children[0].overrides.Gun.Mover.sped", "expected one of the fields type, id, enabled, speed"},
    {"override of the wrong value type", "prefabs/Broken",
     R"({"children": [{"prefab": "prefabs/Turret", "overrides": {"Gun": {"Mover": {"hue": 2}}}}]})",
     "$.children[0].overrides.Gun.Mover.hue", "expected a Hue name"},
    {"override of a component the object lacks", "prefabs/Broken",
     R"({"children": [{"prefab": "prefabs/Turret", "overrides": {"Gun/Muzzle": {"Mover": {"speed": 2}}}}]})",
     R"($.children[0].overrides["Gun/Muzzle"].Mover)", "expected a component of \"Muzzle\" (it has none)"},
    {"override of one of two components without an index", "prefabs/Broken",
     R"({"children": [{"prefab": "prefabs/Turret", "overrides": {".": {"Mover": {"speed": 2}}}}]})",
     R"($.children[0].overrides["."].Mover)", "expected an index: \"Turret\" has 2 Mover components"},
    {"override of a component by a malformed index", "prefabs/Broken",
     R"({"children": [{"prefab": "prefabs/Turret", "overrides": {".": {"Mover[99999999999999999999]": {}}}}]})",
     R"($.children[0].overrides["."].Mover[99999999999999999999])", "expected a component type, with an index"},
    {"override reference names nothing in the placing file", "prefabs/Broken",
     R"({"children": [{"prefab": "prefabs/Turret", "overrides": {"Gun": {"Mover": {"target": {"ref": "Muzzle"}}}}}]})",
     "$.children[0].overrides.Gun.Mover.target", "\"Muzzle\" names none"},
    {"placed root's name in its overrides", "prefabs/Broken",
     R"({"children": [{"prefab": "prefabs/Turret", "overrides": {".": {"name": "T"}}}]})",
     R"($.children[0].overrides["."].name)", "on the placing entry itself"},
    {"scene variant of itself", "scenes/Broken", R"({"base": "Loop"})", "$.base",
     "expected a scene that is no variant of this one (Broken -> Loop -> Broken)"},
    {"scene override names no root object", "scenes/Broken",
     R"({"base": "Good", "overrides": {"Nobody/Tip": {"active": false}}})", R"($.overrides["Nobody/Tip"])",
     "a path that starts with a root object's name"},
    {"local reference in a catalog", "catalogs/Broken", R"({"type": "Catalog", "prefabs": [{"ref": "."}]})",
     "$.prefabs[0]", "this file holds no objects"},
    {"unknown asset type", "catalogs/Broken", R"({"type": "Nope"})", "$.type", "expected a registered asset type"},
};

// Each row runs on a fixture of its own, with a new world and folder, so files of one row cannot
// affect another.
class BrokenDataTest : public AssetTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDataTest, StopsWithFileJsonPathAndExpectation) {
    const BrokenCase& c = GetParam();
    Write("prefabs/Good", R"({})");
    // Places Broken again, which closes the cycle Broken -> Loop -> Broken for the row that places
    // Loop.
    Write("prefabs/Loop", R"({"children": [{"prefab": "prefabs/Broken"}]})");
    // The root has no name in the file, so override paths call it by the file's: "Gun" for the
    // root and "Gun/Muzzle" for its child. Muzzle has no Mover, which the row about a lacking
    // component needs.
    Write("prefabs/Gun", R"({"components": [{"type": "Mover"}], "children": [{"name": "Muzzle"}]})");
    // Two Movers on the root make a plain "Mover" override ambiguous, while Gun's single one can
    // be overridden without an index.
    Write("prefabs/Turret", R"({"components": [{"type": "Mover"}, {"type": "Mover"}],
                               "children": [{"prefab": "prefabs/Gun"}]})");
    Write("scenes/Good", R"({"objects": [{"name": "Ship"}]})");
    // Scenes name their base without the folder, so this points back at scenes/Broken.
    Write("scenes/Loop", R"({"base": "Broken"})");
    Write("catalogs/Other", R"({"type": "Other"})");
    // Makes catalogs/Other a loadable asset, so its row fails on the wrong type of asset and not
    // on an unregistered one.
    engine::ComponentRegistry::Of(driver_.GetWorld()).RegisterAsset<engine::Asset>("Other");
    Write(c.path, c.text);
    std::string error;
    const std::string_view path = c.path;
    if (path.starts_with("scenes/")) {
        // CheckScene takes the name below the scenes folder: "scenes/" has 7 characters, so
        // "scenes/Broken" becomes "Broken".
        EXPECT_FALSE(engine::SceneLoader::CheckScene(driver_.GetWorld(), path.substr(7), error));
    } else {
        EXPECT_EQ(engine::Resources::TryLoad(c.path, error), nullptr);
    }
    // The colons on both sides pin the whole JSON path: for the duplicate id the message must hold
    // the file, then ": $.children[0].id: ", so an error reported at $.children[0] would not
    // match.
    EXPECT_NE(error.find(File(c.path) + ": " + c.where + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenDataTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    // GoogleTest allows no spaces or punctuation in parameter names, so "bad JSON" becomes
    // "bad_JSON". The cast below keeps a negative char out of std::isalnum, where it would be
    // undefined behaviour.
    std::string name = info.param.label;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// The catalog itself is well formed; only the prefab it refers to is broken, by a boolean where a
// number belongs.
TEST_F(AssetTest, BrokenReferencedFileIsNamedInsideTheReferrersError) {
    Write("prefabs/Shot", R"({"components": [{"type": "Mover", "speed": true}]})");
    Write("catalogs/Waves", R"({"type": "Catalog", "prefabs": [{"prefab": "prefabs/Shot"}]})");
    std::string error;
    EXPECT_EQ(engine::Resources::TryLoad("catalogs/Waves", error), nullptr);
    // Compared in full, to fix the nesting: first the referrer's file and the place of the
    // reference, then after "but" the inner file's own complete error.
    EXPECT_EQ(error, File("catalogs/Waves") + ": $.prefabs[0]: expected a prefab \"prefabs/Shot\" that loads, but " +
                         File("prefabs/Shot") + ": $.components[0].speed: expected a number");
}

// Here the cycle runs through `shot` fields, not through placed children: loading A needs B, which
// needs A again before A is finished. Both files are well formed by themselves, so only the cycle
// can cause the refusal.
TEST_F(AssetTest, FilesReferringToEachOtherInACycleAreRefused) {
    Write("prefabs/A", R"({"components": [{"type": "Mover", "shot": {"prefab": "prefabs/B"}}]})");
    Write("prefabs/B", R"({"components": [{"type": "Mover", "shot": {"prefab": "prefabs/A"}}]})");
    std::string error;
    EXPECT_EQ(engine::Resources::TryLoad("prefabs/A", error), nullptr);
    EXPECT_NE(error.find("expected no cycle of references between files"), std::string::npos) << error;
}

}  // namespace
