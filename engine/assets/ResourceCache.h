// The world's cache of prefab templates and data assets loaded from data/, keyed by their path.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "engine/core/World.h"

namespace engine {

// Templates belong to the world and assets to this cache, so both live exactly as long as the world.
class ResourceCache final : public WorldService {
public:
    struct Result {
        // The prefab's template root or the asset; null on failure.
        Object* object = nullptr;
        // "prefab" or the asset's type name, for messages about references of the wrong type.
        std::string kind;
        // "<file>: <JSON path>: expected <what>" when the load failed.
        std::string error;
        bool missing = false;
    };

    static ResourceCache& Of(World& world) { return world.Service<ResourceCache>(); }
    explicit ResourceCache(World& world) : world_(world) {}

    // The folder that paths are relative to; Platform::DataDirectory() until set.
    const std::string& DataDirectory() const;
    void SetDataDirectory(std::string directory) { directory_ = std::move(directory); }
    std::string FilePath(std::string_view path) const;

    // A prefab template (paths below prefabs/) or a data asset (any other folder but scenes/), loaded
    // on first use. A failure is kept too, so a broken file is never retried half-way or half-used.
    Result Get(std::string_view path);

    // The target of a {"prefab": ...} or {"asset": ...} reference; on failure `error` says what was
    // expected instead (the referenced file's own error included), without a file or JSON path.
    Result Reference(bool prefab, std::string_view target);

    // Why `path` is not a data path ("prefabs/shots/Red": relative, no "..", no extension); empty when it is.
    static std::string CheckPath(std::string_view path);
    static bool IsPrefabPath(std::string_view path) { return path.starts_with("prefabs/"); }
    static bool IsScenePath(std::string_view path) { return path.starts_with("scenes/"); }

    // The JSON of a prefab that loaded, for placing its objects into another file; null otherwise.
    const Json* PrefabSource(std::string_view path) const;

    // Reads and parses a data file; on failure `error` names the file and the fault.
    bool ReadJson(std::string_view path, Json& out, Result& error) const;

private:
    Result Load(const std::string& path);
    Result LoadAsset(const std::string& file, const Json& root);

    World& world_;
    mutable std::string directory_;
    std::map<std::string, Result, std::less<>> entries_;
    // Paths being loaded now, outermost first; meeting one again means the files refer to each other in a cycle.
    std::vector<std::string> inProgress_;
    std::map<std::string, Json, std::less<>> prefabSources_;
    std::vector<std::unique_ptr<Object>> assets_;
};

}  // namespace engine
