// Scenes from data/scenes/*.json: registered by file name, so SceneManager::LoadScene builds them.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Transform;
class World;

class SceneLoader {
public:
    // Registers every scene file of the data folder with the world under its file name ("Title" for
    // scenes/Title.json); returns how many. A scene that fails to build logs why and stays empty.
    static int RegisterScenes(World& world);
    // Builds scenes/<name>.json (and the base scenes it varies) into the active scene, its root objects
    // under `parent` if given. Call it from a scene builder: the objects wake together once the load is
    // complete (under an inactive parent, not at all). Nothing of a scene that fails is left behind.
    static bool BuildScene(World& world, std::string_view name, std::string& error, Transform* parent = nullptr);
    // Builds a scene file under an inactive holder and removes it again, so no game code runs: for the validator.
    static bool CheckScene(World& world, std::string_view name, std::string& error);
};

}  // namespace engine
