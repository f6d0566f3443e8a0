#include "engine/assets/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/assets/ResourceCache.h"
#include "engine/core/Log.h"

namespace engine {

int SceneLoader::RegisterScenes(World& world) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(ResourceCache::Of(world).DataDirectory()) / "scenes";
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    if (names.empty()) Log::Warning("no scene files in " + folder.string());
    for (const std::string& name : names) {
        world.RegisterScene(name, [name] {
            std::string error;
            if (BuildScene(name, error)) return true;
            Log::Error(error);
            return false;
        });
    }
    return static_cast<int>(names.size());
}

bool SceneLoader::Build(std::string_view name, Transform* parent, std::string& error) {
    ResourceCache& cache = ResourceCache::Of();
    const std::string path = "scenes/" + std::string(name);
    if (std::string why = ResourceCache::CheckPath(path); !why.empty()) {
        error = path + ": expected " + why;
        return false;
    }
    Json root;
    ResourceCache::Result failure;
    if (!cache.ReadJson(path, root, failure)) {
        error = failure.error;
        return false;
    }
    const std::string file = cache.FilePath(path);
    const auto objects = root.is_object() ? root.find("objects") : root.end();
    if (!root.is_object() || objects == root.end() || !objects->is_array()) {
        error = file + ": $.objects: expected the list of the scene's root objects";
        return false;
    }
    for (const auto& [key, value] : root.items()) {
        if (key != "objects") {
            error = file + ": $." + key + ": expected only \"objects\" in a scene file";
            return false;
        }
    }
    ObjectTreeBuilder builder(file, ObjectTreeBuilder::Kind::Scene);
    for (std::size_t i = 0; i < objects->size(); ++i) {
        if (!builder.Parse((*objects)[i], "$.objects[" + std::to_string(i) + "]")) {
            error = builder.Error();
            return false;
        }
    }
    if (!builder.Build(parent)) {
        error = builder.Error();
        return false;
    }
    return true;
}

bool SceneLoader::BuildScene(std::string_view name, std::string& error) { return Build(name, nullptr, error); }

bool SceneLoader::CheckScene(std::string_view name, std::string& error) {
    GameObject& holder = GameObject::Create("SceneCheck");
    holder.SetActive(false);
    const bool built = Build(name, &holder.GetTransform(), error);
    Destroy(&holder);
    return built;
}

}  // namespace engine
