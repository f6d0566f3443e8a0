/*
 * Checks that the run counters outlive scene changes and are cleared when a run starts. The
 * fixture registers a "Game" scene whose builder makes a new controller on each load and calls
 * initTakeover() with the template. The first load has to create the Takeover object and later
 * loads have to find it again. After LoadScene() the driver steps before a test looks at the
 * result.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "save/Takeover.h"
#include "title/MainManager.h"

using engine::GameObject;

namespace {

class TakeoverTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    // Members are built in the order they are declared, so the driver exists before the template
    // is created.
    GameObject& takeoverTemplate = GameObject::CreateTemplate("Takeover");

    void SetUp() override {
        takeoverTemplate.AddComponent<Takeover>();
        engine::SceneManager::RegisterScene("Game", [this] {
            GameObject& controller = GameObject::Create("MainManager");
            auto& m = controller.AddComponent<MainManager>();
            m.TakeoverObj = &takeoverTemplate;
            m.initTakeover();
            return true;
        });
    }
};

TEST_F(TakeoverTest, LoadingTheGameSceneTwiceKeepsOneCarryOverAndItsCounters) {
    engine::SceneManager::LoadScene("Game");
    driver.Step();
    Takeover* first = Takeover::instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().Name(), "Takeover") << "found by name from then on";
    // Values a new object would not have, so a replacement would be noticed.
    first->CurrentHitCount = 12;
    first->StartLevelId = 4;
    engine::SceneManager::LoadScene("Game");
    driver.Step();
    engine::SceneManager::LoadScene("Game");
    driver.Step(2);
    EXPECT_EQ(engine::FindObjectsOfType<Takeover>().size(), 1u);
    EXPECT_EQ(Takeover::instance.Get(), first);
    EXPECT_EQ(first->CurrentHitCount, 12);
    // The controller comes from the latest load but must point to the first Takeover.
    EXPECT_EQ(GameObject::Find("MainManager")->GetComponent<MainManager>()->m_Takeover.Get(), first);
}

TEST_F(TakeoverTest, RunResetsClearTheFiveRunValues) {
    Takeover& t = GameObject::Create("Takeover").AddComponent<Takeover>();
    // Sets each value to something no reset produces; the level is 4 because the Quick reset gives
    // 1.
    auto dirty = [&t] {
        t.CurrentPlayTime = 95.5f;
        t.CurrentContinueCount = 2;
        t.StartLevelId = 4;
        t.CurrentHitCount = 30;
        t.CurrentShotCount = 41;
    };
    dirty();
    t.StartGameCount_Quick();
    EXPECT_EQ(t.CurrentPlayTime, 0);
    EXPECT_EQ(t.CurrentContinueCount, 0);
    EXPECT_EQ(t.StartLevelId, 1);
    EXPECT_EQ(t.CurrentHitCount, 0);
    EXPECT_EQ(t.CurrentShotCount, 0);
    dirty();
    t.StartGameCount_Puzzle();
    EXPECT_EQ(t.StartLevelId, 4) << "the puzzle reset keeps the start level";
    EXPECT_EQ(t.CurrentShotCount, 0);
}

}  // namespace
