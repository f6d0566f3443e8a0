/*
 * Drives destroy hooks that create objects or add components while their own object is being torn
 * down, both in a scene unload and in a single Destroy. Small components do this from OnDestroy,
 * and the tests then look at the current world to see what is left and which scene it belongs to.
 * Two tests go through the driver's frame step, while the one with endless spawning loads its
 * scene directly.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

// Leaves something behind as it goes, as a dying enemy leaves an effect.
class SpawnOnDestroy : public engine::Component {
    ENGINE_COMPONENT(SpawnOnDestroy)

    void OnDestroy() override { GameObject::Create("Remains"); }
};

// Every generation leaves another behind: unloading must still end.
class Chain : public engine::Component {
    ENGINE_COMPONENT(Chain)

    void OnDestroy() override { GameObject::Create("Chain").AddComponent<Chain>(); }
};

// Adds a component to its own object while that object is torn down.
class GrowOnDestroy : public engine::Component {
    ENGINE_COMPONENT(GrowOnDestroy)

    void OnDestroy() override {
        // Each pass adds another component while this object's own hook is still running, so its
        // set of components grows in the middle of the teardown.
        for (int i = 0; i < 8; ++i) GetGameObject().AddComponent<testing_support::Recorder>();
    }
};

// Walks the whole object list because the tests need a number, which a lookup by name does not
// give. Names must match exactly, and the result is 0 when none does.
int CountNamed(const std::string& name) {
    int n = 0;
    for (const auto& o : engine::World::Current().Objects())
        if (o->Name() == name) ++n;
    return n;
}

TEST(TeardownTest, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    // Comes first because Create and World::Current() below work on the world the driver brings
    // up.
    engine::HeadlessDriver driver;
    SceneManager::RegisterScene("Next", [] {
        GameObject::Create("NextThing");
        return true;
    });
    // Enough objects that the spawns during unloading must grow the world's object list.
    for (int i = 0; i < 40; ++i) GameObject::Create("Enemy").AddComponent<SpawnOnDestroy>();
    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    driver.Step();

    EXPECT_EQ(CountNamed("Enemy"), 0);
    EXPECT_EQ(CountNamed("Remains"), 0) << "made by the old scene's destroy hooks, so unloaded with it";
    EXPECT_EQ(CountNamed("NextThing"), 1);
    // Whatever is left must belong to the new active scene; the name in the message tells which
    // object does not.
    for (const auto& o : engine::World::Current().Objects())
        EXPECT_EQ(o->GetScene(), &SceneManager::GetActiveScene()) << o->Name();
}

TEST(TeardownTest, HooksThatAlwaysSpawnCannotHoldUpAnUnload) {
    engine::HeadlessDriver driver;
    SceneManager::RegisterScene("Next", [] { return true; });
    GameObject::Create("Chain").AddComponent<Chain>();
    engine::Log::ClearLines();
    // Loads within the call instead of waiting for a frame step, so the checks can follow at once.
    engine::World::Current().LoadSceneNow("Next");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "while a scene unloaded"));
    // An ASSERT, because front() on the next line needs a list that is not empty. The builder of
    // "Next" creates nothing, so this one object comes from the chain and not from the new scene's
    // builder.
    ASSERT_EQ(CountNamed("Chain"), 1);
    EXPECT_EQ(engine::World::Current().Objects().front()->GetScene(), &SceneManager::GetActiveScene());
}

TEST(TeardownTest, DestroyHookMayAddComponentsToItsOwnObject) {
    engine::HeadlessDriver driver;
    GameObject& go = GameObject::Create("Grower");
    go.AddComponent<GrowOnDestroy>();
    engine::Ref<GameObject> ref = &go;
    engine::Destroy(&go);
    driver.Step();
    EXPECT_FALSE(ref);
    // Runs one more whole frame after the object is gone, to bring out anything that still refers
    // to it or to the components its hook added.
    driver.Step();
}

}  // namespace
