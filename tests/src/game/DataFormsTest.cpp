/*
 * Builds both game scenes from two data folders, the current one and a copy overlaid with the old
 * files, and requires equal object trees. SetUp assembles the old folder; Load switches the data
 * directory, builds one scene and dumps it as JSON for the test to diff. The directory is shared
 * state that Load leaves switched, so TearDown puts it back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameSetup.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/assets/SceneLoader.h"
#include "engine/platform/Platform.h"
#include "support/ObjectTreeDump.h"
#include "support/TempDir.h"

namespace {

// The game scenes as written before placed prefabs and scene variants, against the data folder now.
class DataFormsTest : public ::testing::Test {
protected:
    testing_support::TempDir userDir;
    testing_support::TempDir oldData;
    const std::string newData = engine::Platform::DataDirectory();

    void SetUp() override {
        engine::Platform::SetPersistentDataPath(userDir.Path());
        namespace fs = std::filesystem;
        const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        // The whole current folder goes in first and the old files land on top, which is why
        // existing files must be overwritten.
        fs::copy(newData, oldData.Path(), options);
        fs::copy("tests/src/game/old_form", oldData.Path(), options);
    }
    void TearDown() override { engine::Platform::SetDataDirectory(newData); }

    // The scene's objects as built from `data`, with every template they refer to; no game code runs.
    static engine::Json Load(const std::string& data, const char* scene) {
        engine::Platform::SetDataDirectory(data);
        engine::HeadlessDriver driver;
        EXPECT_TRUE(GameSetup::Setup(driver.GetWorld()));
        engine::GameObject& holder = engine::GameObject::Create("Scene");
        // Switched off before the scene is built under it, so that its components do not start and
        // alter what is dumped.
        holder.SetActive(false);
        std::string error;
        EXPECT_TRUE(engine::SceneLoader::BuildScene(scene, error, &holder.GetTransform())) << error;
        return testing_support::ObjectTreeDump::Of({&holder});
    }
};

TEST_F(DataFormsTest, BothGameScenesLoadTheSameObjectsAsTheirOldForm) {
    for (const char* scene : {"Game", "Game_Quick"}) {
        const engine::Json before = Load(oldData.Path(), scene);
        const engine::Json after = Load(newData, scene);
        // Two empty trees would also show no differences, so the dump must have some size first.
        EXPECT_GT(before.size(), 10u) << scene;
        const engine::Json differences = engine::Json::diff(before, after);
        EXPECT_TRUE(differences.empty()) << scene << ": " << differences.dump(1);
    }
    EXPECT_NE(Load(newData, "Game"), Load(newData, "Game_Quick"));
}

}  // namespace
