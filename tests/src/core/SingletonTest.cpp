/*
 * Compares two kinds of single instance: one that belongs to a scene and is created on demand, and
 * one that persists while later copies remove themselves. Scenes A and B each create a persistent
 * instance, so loading one after the other yields a copy. Loads and removals take effect as the
 * driver steps, which is why the checks follow a Step.
 */
#include <gtest/gtest.h>

#include "core/PersistentSingleton.h"
#include "core/Singleton.h"
#include "engine/app/HeadlessDriver.h"

using engine::GameObject;

namespace {

class SceneThing : public Singleton<SceneThing> {
    ENGINE_COMPONENT(SceneThing)
};

// Registers in its init, as the game's persistent managers do, and skips its set-up when it is a copy.
class AppThing : public PersistentSingleton<AppThing> {
    ENGINE_COMPONENT(AppThing)
    bool initialised = false;
    // Register has to run first, as it decides whether this instance is a copy; testing
    // DestroyFlag earlier would let a copy set itself up.
    void init() {
        Register();
        if (!DestroyFlag) initialised = true;
    }

protected:
    // Replaces the base's Awake, so that registering is left to OnEnable through init.
    void Awake() override {}
    void OnEnable() override { init(); }
};

class SingletonTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    void SetUp() override {
        engine::SceneManager::RegisterScene("A", [] {
            GameObject::Create("AppThing").AddComponent<AppThing>();
            return true;
        });
        engine::SceneManager::RegisterScene("B", [] {
            GameObject::Create("AppThing").AddComponent<AppThing>();
            return true;
        });
    }
};

TEST_F(SingletonTest, PersistentCopyInALaterSceneRemovesItself) {
    engine::SceneManager::LoadScene("A");
    driver.Step();
    // Kept as a pointer across the scene change, to compare with the instance found at the end.
    AppThing* first = &AppThing::Instance();
    EXPECT_TRUE(first->initialised);
    EXPECT_TRUE(first->_enabled);
    engine::SceneManager::LoadScene("B");
    driver.Step();
    auto all = engine::FindObjectsOfType<AppThing>();
    ASSERT_EQ(all.size(), 2u) << "the copy lingers until the end of its first frame";
    // The survivor comes first in the list and the copy second.
    AppThing* copy = all[1];
    EXPECT_TRUE(copy->DestroyFlag);
    EXPECT_FALSE(copy->initialised);
    driver.Step();
    EXPECT_EQ(engine::FindObjectsOfType<AppThing>().size(), 1u);
    EXPECT_EQ(&AppThing::Instance(), first);
}

TEST_F(SingletonTest, InstanceIsCreatedOnFirstUseAndReplacedPerScene) {
    SceneThing& made = SceneThing::Instance();
    EXPECT_EQ(made.GetGameObject().Name(), "SceneThing");
    EXPECT_EQ(made.GetGameObject().Components().size(), 2u) << "an otherwise empty object";
    SceneThing& later = GameObject::Create("Later").AddComponent<SceneThing>();
    EXPECT_EQ(&SceneThing::Instance(), &later) << "a later instance in the same scene replaces the earlier";
    // Tells later whether the object was destroyed, without touching it.
    engine::Ref<SceneThing> laterRef = &later;
    // Scene A creates no SceneThing, so the next call to Instance has to make one in the new
    // active scene.
    engine::SceneManager::LoadScene("A");
    driver.Step();
    EXPECT_FALSE(laterRef) << "the previous scene's instance went with its scene";
    SceneThing& fresh = SceneThing::Instance();
    EXPECT_EQ(fresh.GetGameObject().GetScene(), &engine::SceneManager::GetActiveScene());
}

}  // namespace
