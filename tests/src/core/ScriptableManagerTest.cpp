/*
 * Loads the same scene twice, each time creating a manager from one template, and checks that the
 * first manager survives while the second marks itself for removal without initialising.
 */
#include <gtest/gtest.h>

#include "core/ScriptableManager.h"
#include "engine/app/HeadlessDriver.h"

using engine::GameObject;

namespace {

TEST(ScriptableManagerTest, ACopyInALaterSceneDoesNotInitialiseAndGoes) {
    engine::HeadlessDriver driver;
    MedalDataCatalog medals;
    medals._MedalDataList = {MedalData{}, MedalData{}};
    // A recognisable value, read back later through the manager to show that it reaches this
    // catalog.
    medals._MedalDataList[0].MedalId = 11;
    GameObject& tmpl = GameObject::CreateTemplate("ScriptableManager");
    tmpl.AddComponent<ScriptableManager>()._MedalDataCatalog = &medals;
    // Runs at every load, so the second load brings a second manager.
    engine::SceneManager::RegisterScene("Game", [&tmpl] {
        engine::Instantiate(tmpl);
        return true;
    });

    engine::SceneManager::LoadScene("Game");
    driver.Step();
    ScriptableManager& first = ScriptableManager::Instance();
    EXPECT_TRUE(first.initFlag);
    EXPECT_EQ(first._MedalDataCatalog->GetMedalData(0).MedalId, 11);

    engine::SceneManager::LoadScene("Game");
    driver.Step();
    auto managers = engine::FindObjectsOfType<ScriptableManager>();
    // The copy is still present after its first frame, with its flag already set. The count is
    // asserted because the next lines index the second entry.
    ASSERT_EQ(managers.size(), 2u);
    EXPECT_TRUE(managers[1]->DestroyFlag);
    EXPECT_FALSE(managers[1]->initFlag);
    // One more frame carries out the removal.
    driver.Step();
    EXPECT_EQ(engine::FindObjectsOfType<ScriptableManager>().size(), 1u);
    EXPECT_EQ(&ScriptableManager::Instance(), &first);
}

}  // namespace
