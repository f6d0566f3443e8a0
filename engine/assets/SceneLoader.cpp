/*
 * Turns scene files into objects in two stages. A recursive parse feeds a scene's whole chain of
 * base scenes, deepest base first, into one ObjectTreeBuilder, and Build is called once that chain
 * has parsed without an error. Registering a scene reads nothing: it hands the world a callback
 * that runs both stages when the scene is built. Errors travel upwards as text, and the callback
 * is the place that logs them.
 */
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
    // The error_code overloads keep the scan from throwing. A missing folder gives an iterator
    // already at its end, so the function warns and returns 0. Subfolders are not entered.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") names.push_back(it->path().stem().string());
    // Directory order is unspecified; sorting makes the order of registration the same on every
    // machine.
    std::sort(names.begin(), names.end());
    if (names.empty()) Log::Warning("no scene files in " + folder.string());
    for (const std::string& name : names) {
        // The name is copied into the callback because `names` is gone when it runs. The world is
        // held by reference and must outlive the callback.
        world.RegisterScene(name, [name, &world] {
            std::string error;
            if (BuildScene(world, name, error)) return true;
            Log::Error(error);
            return false;
        });
    }
    return static_cast<int>(names.size());
}

namespace {

// Reads scenes/<name>.json into `builder`: its base scene first (and that one's base), then its own
// overrides and root objects. `chain` holds the variants being read, for the cycle message.
bool ParseSceneFile(ResourceCache& cache, ObjectTreeBuilder& builder, std::string_view name,
                    std::vector<std::string>& chain, std::string& error) {
    const std::string path = "scenes/" + std::string(name);
    // Base names come out of scene files, so they pass the same check as a name given by a caller.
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
    if (!root.is_object()) {
        error = file + ": $: expected an object with the scene's \"objects\", or a \"base\" scene and what differs";
        return false;
    }
    // Unknown keys are refused so that a misspelt "overrides" is reported instead of quietly
    // having no effect.
    for (const auto& [key, value] : root.items()) {
        if (key != "objects" && key != "base" && key != "overrides") {
            error = file + ": $." + key + ": expected only \"base\", \"overrides\" and \"objects\" in a scene file";
            return false;
        }
    }
    const auto base = root.find("base");
    if (base != root.end()) {
        if (!base->is_string()) {
            error = file + ": $.base: expected the name of the scene this one varies";
            return false;
        }
        const std::string baseName = base->get<std::string>();
        // The scene joins the chain before the search, so one that names itself as base is caught
        // too. If A varies B and B varies A, reading B finds A in the chain [A, B] and reports "A
        // -> B -> A"; without this the recursion would not end.
        chain.emplace_back(name);
        if (std::find(chain.begin(), chain.end(), baseName) != chain.end()) {
            std::string names;
            for (const std::string& n : chain) names += n + " -> ";
            error = file + ": $.base: expected a scene that is no variant of this one (" + names + baseName + ")";
            return false;
        }
        std::string baseError;
        if (!ParseSceneFile(cache, builder, baseName, chain, baseError)) {
            error = file + ": $.base: expected a scene \"" + baseName + "\" that loads, but " + baseError;
            return false;
        }
        chain.pop_back();
    }
    // The recursion above calls BeginFile for the base's file, so this file is announced only
    // after it returns.
    builder.BeginFile(file);
    if (const auto overrides = root.find("overrides"); overrides != root.end()) {
        if (base == root.end()) {
            error = file + ": $.overrides: expected a \"base\" scene whose objects they change";
            return false;
        }
        if (!builder.Override(*overrides, "$.overrides")) {
            error = builder.Error();
            return false;
        }
    }
    const auto objects = root.find("objects");
    // A variant may consist of overrides alone, or of nothing but its base. A scene without a base
    // must have the list, though it may be empty.
    if (objects == root.end() && base != root.end()) return true;
    if (objects == root.end() || !objects->is_array()) {
        error = file + ": $.objects: expected the list of the scene's root objects";
        return false;
    }
    for (std::size_t i = 0; i < objects->size(); ++i) {
        if (!builder.Parse((*objects)[i], "$.objects[" + std::to_string(i) + "]")) {
            error = builder.Error();
            return false;
        }
    }
    return true;
}

}  // namespace

bool SceneLoader::BuildScene(World& world, std::string_view name, std::string& error, Transform* parent) {
    ObjectTreeBuilder builder(world, ObjectTreeBuilder::Kind::Scene);
    std::vector<std::string> chain;
    if (!ParseSceneFile(ResourceCache::Of(world), builder, name, chain, error)) return false;
    if (!builder.Build(parent)) {
        error = builder.Error();
        return false;
    }
    return true;
}

bool SceneLoader::CheckScene(World& world, std::string_view name, std::string& error) {
    GameObject& holder = GameObject::Create(world, "SceneCheck");
    // The holder has to be inactive before anything is built below it, or the objects would wake.
    // It is destroyed whether or not the build succeeds.
    holder.SetActive(false);
    const bool built = BuildScene(world, name, error, &holder.GetTransform());
    Destroy(&holder);
    return built;
}

}  // namespace engine
