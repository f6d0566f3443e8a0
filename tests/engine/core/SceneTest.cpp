/*
 * Checks scene loading through a headless driver: a load request builds nothing at first, the
 * builder registered under that name runs during the next step, and objects of the old scene go
 * unless they were marked to survive. The fixture registers two builders that count their runs and
 * create named objects. The tests then tell from that count and from lookups by name what was
 * built and what was removed.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

class SceneTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    int builds = 0;

    void SetUp() override {
        SceneManager::RegisterScene("Title", [this] {
            ++builds;
            GameObject::Create("TitleThing");
            return true;
        });
        SceneManager::RegisterScene("Game", [this] {
            ++builds;
            GameObject& a = GameObject::Create("GameThing");
            // Objects of a scene being built wake together once all exist.
            auto& r = a.AddComponent<testing_support::Recorder>();
            // Read while the builder is still running, so an empty log here shows that no hook of
            // the new component has run yet.
            seenDuringBuild = r.log->size();
            GameObject::Create("Other");
            return true;
        });
    }
    // Starts at 99 so that the expected 0 can only come from the builder having run.
    std::size_t seenDuringBuild = 99;
};

TEST_F(SceneTest, LoadIsDeferredAndReplacesAllButSurvivors) {
    GameObject& keep = GameObject::Create("Takeover");
    engine::DontDestroyOnLoad(keep);
    GameObject& child = GameObject::Create("KeptChild");
    // Only the parent is marked to survive; the child is kept because it hangs under it.
    child.GetTransform().SetParent(&keep.GetTransform());
    GameObject& gone = GameObject::Create("Temporary");
    // A Ref turns false once its object is destroyed, so it can still be tested after the step,
    // where a plain pointer would dangle.
    engine::Ref<GameObject> goneRef = &gone;

    ASSERT_TRUE(SceneManager::LoadScene("Title"));
    EXPECT_EQ(builds, 0) << "loading waits for the end of the frame";
    EXPECT_TRUE(goneRef);
    driver.Step();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Title");
    EXPECT_FALSE(goneRef);
    EXPECT_NE(GameObject::Find("Takeover"), nullptr);
    EXPECT_NE(GameObject::Find("KeptChild"), nullptr);
    EXPECT_NE(GameObject::Find("TitleThing"), nullptr);

    SceneManager::LoadScene("Game");
    driver.Step();
    EXPECT_EQ(GameObject::Find("TitleThing"), nullptr);
    EXPECT_NE(GameObject::Find("GameThing"), nullptr);
    EXPECT_EQ(seenDuringBuild, 0u) << "no Awake while the scene is being built";
    EXPECT_EQ(GameObject::Find("GameThing")->GetComponent<testing_support::Recorder>()->log->size(), 2u);
    EXPECT_NE(GameObject::Find("Takeover"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithALogLine) {
    // Cleared first so that an error logged earlier cannot satisfy the check below.
    engine::Log::ClearLines();
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Nowhere"));
    // Gives a load that was queued in spite of the refusal its chance to run and be counted.
    driver.Step();
    EXPECT_EQ(builds, 0);
}

}  // namespace
