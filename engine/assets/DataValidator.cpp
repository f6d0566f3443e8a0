#include "engine/assets/DataValidator.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/ResourceCache.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/SettingsCheck.h"

namespace engine {

namespace {

// A settings file without "type" is a plain record that its owner reads itself (the save keys, for
// one; the sound maker's parameters in sounds/ are all such); only its JSON can be checked here. Sets
// `error` when that JSON is broken.
bool IsPlainSettings(ResourceCache& cache, const std::string& path, std::string& error) {
    if (!path.starts_with("settings/") && !path.starts_with("sounds/")) return false;
    Json root;
    ResourceCache::Result failure;
    if (!cache.ReadJson(path, root, failure)) {
        error = failure.error;
        return true;
    }
    if (!root.is_object()) {
        error = cache.FilePath(path) + ": $: expected an object";
        return true;
    }
    return !root.contains("type");
}

// What the game needs beyond each file loading: its settings' schemas, the scenes it names, and the
// caller's own checks.
void CheckGameRules(ResourceCache& cache, const std::vector<std::string>& paths, const DataValidator::Options& options,
                    DataValidator::Report& report) {
    for (std::string& error : SettingsCheck::CheckAll(cache, paths)) report.errors.push_back(std::move(error));
    for (const std::string& scene : options.requiredScenes) {
        const std::string path = "scenes/" + scene;
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            report.errors.push_back(cache.FilePath(path) + ": missing; the game loads the scene \"" +
                                    scene + "\"");
    }
    for (const auto& check : options.checks) check(cache, paths, report);
}

}  // namespace

DataValidator::Report DataValidator::CheckAll(World& world, const Options& options) {
    namespace fs = std::filesystem;
    ResourceCache& cache = ResourceCache::Of(world);
    const fs::path root = cache.DataDirectory();
    std::vector<std::string> paths;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        fs::path relative = it->path().lexically_relative(root);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());

    Report report;
    for (const std::string& path : paths) {
        if (SettingsCheck::IsSchemaPath(path)) continue;
        ++report.files;
        std::string error;
        bool ok;
        if (ResourceCache::IsScenePath(path)) {
            ok = SceneLoader::CheckScene(world, path.substr(sizeof("scenes/") - 1), error);
        } else if (IsPlainSettings(cache, path, error)) {
            ok = error.empty();
        } else {
            ResourceCache::Result loaded = cache.Get(path);
            ok = loaded.object != nullptr;
            if (!ok) error = std::move(loaded.error);
        }
        if (!ok) report.errors.push_back(error);
    }
    CheckGameRules(cache, paths, options, report);
    return report;
}

}  // namespace engine
