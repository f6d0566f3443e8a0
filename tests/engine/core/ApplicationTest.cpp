/*
 * Runs a whole headless application for a tenth of a second and checks its exit code and its
 * teardown callback.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

// The teardown runs once after the last frame, with the scene still standing.
TEST(ApplicationTest, TheTeardownSeesTheSceneOnceTheLoopHasEnded) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zintra-application-test";
    engine::ApplicationOptions options;
    options.headless = true;
    options.seconds = 0.1;
    options.scene = "Field";
    options.userDir = dir.string();
    int teardowns = 0;
    bool sceneThere = false;
    const int code = engine::Application::Run(
        options,
        [](engine::World& world) {
            // The options name this scene, so it has to be registered in the setup callback,
            // before the run can start it.
            world.RegisterScene("Field", [] {
                engine::GameObject::Create("Keeper");
                return true;
            });
            return true;
        },
        [&](engine::World&) {
            ++teardowns;
            sceneThere = engine::GameObject::Find("Keeper") != nullptr;
        });
    // The run uses this directory for its user files, so it is removed only after Run has
    // returned.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(teardowns, 1);
    EXPECT_TRUE(sceneThere);
}

}  // namespace
