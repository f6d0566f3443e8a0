/*
 * Turns data paths into prefab templates or data assets, keeping one stored outcome per path,
 * failures included. Get checks the path, looks in the cache and otherwise runs Load, which reads
 * the JSON and hands it to an ObjectTreeBuilder or to LoadAsset. A file can refer to further files
 * while it loads, so inProgress_ serves as the stack of unfinished loads. Errors travel upward as
 * text in Result, and Reference rewords them to fit the message of the referring file.
 */
#include "engine/assets/ResourceCache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataReader.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/platform/Platform.h"

namespace engine {

const std::string& ResourceCache::DataDirectory() const {
    // An empty directory_ means not set yet, so the platform is asked on first use and its answer
    // is kept.
    if (directory_.empty()) directory_ = Platform::DataDirectory();
    return directory_;
}

std::string ResourceCache::FilePath(std::string_view path) const {
    return DataDirectory() + "/" + std::string(path) + ".json";
}

std::string ResourceCache::CheckPath(std::string_view path) {
    if (path.empty()) return "a path below the data folder, not an empty one";
    if (path.front() == '/' || path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return "a relative path with '/' separators below the data folder";
    if (path.ends_with(".json")) return "a path without the .json extension";
    // The bound is <= so that a trailing slash is caught: for "prefabs/" the second pass has start
    // 8, equal to the size, and yields an empty part. When no slash is left, end is the size and
    // start moves past it, which ends the loop.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return "a path below the data folder (no empty, \".\" or \"..\" parts)";
        start = end + 1;
    }
    return {};
}

bool ResourceCache::ReadJson(std::string_view path, Json& out, Result& result) const {
    const std::string file = FilePath(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::error_code ec;
        result.missing = !std::filesystem::exists(file, ec);
        result.error = file + ": expected " + (result.missing ? "the file to exist" : "a readable file");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // Bad JSON throws before the assignment, so out keeps its old value.
        out = Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        // nlohmann prefixes "[json.exception.parse_error.101] "; the rest names line and column.
        std::string what = e.what();
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        result.error = file + ": $: expected valid JSON (" + what + ")";
        return false;
    }
    return true;
}

ResourceCache::Result ResourceCache::Get(std::string_view path) {
    if (std::string why = CheckPath(path); !why.empty())
        return {nullptr, {}, std::string(path) + ": expected " + why, false};
    if (auto it = entries_.find(path); it != entries_.end()) return it->second;
    // An unfinished path has no entry yet, so it gets past the lookup above and is recognised
    // here. If A refers to B and B to A, the message lists A -> B -> A. This result is not stored;
    // the files on the stack store their own once their loads return.
    if (auto cycle = std::find(inProgress_.begin(), inProgress_.end(), path); cycle != inProgress_.end()) {
        std::string chain;
        for (auto it = cycle; it != inProgress_.end(); ++it) chain += *it + " -> ";
        return {nullptr, {}, FilePath(path) + ": expected no cycle of references between files (" + chain +
                                 std::string(path) + ")",
                false};
    }
    const std::string key(path);
    inProgress_.push_back(key);
    Result result = Load(key);
    inProgress_.pop_back();
    entries_[key] = result;
    return result;
}

const Json* ResourceCache::PrefabSource(std::string_view path) const {
    auto it = prefabSources_.find(path);
    return it == prefabSources_.end() ? nullptr : &it->second;
}

ResourceCache::Result ResourceCache::Reference(bool prefab, std::string_view target) {
    Result result;
    if (std::string why = CheckPath(target); !why.empty()) {
        result.error = why;
        return result;
    }
    // Scene paths need their own test: with prefab false, the second condition alone would let
    // "scenes/Main" through as an asset.
    if (IsScenePath(target) || IsPrefabPath(target) != prefab) {
        result.error = prefab ? "a prefab path below prefabs/" : "an asset path outside prefabs/ and scenes/";
        return result;
    }
    result = Get(target);
    const std::string quoted = std::string(prefab ? "prefab" : "asset") + " \"" + std::string(target) + "\"";
    // missing concerns only the target's own file. When something the target refers to is absent,
    // the target itself exists but failed, so the second message carries its error along.
    if (result.missing) result.error = "an existing " + quoted + " (" + FilePath(target) + " is missing)";
    else if (!result.object) result.error = "a " + quoted + " that loads, but " + result.error;
    return result;
}

ResourceCache::Result ResourceCache::Load(const std::string& path) {
    Result result;
    if (IsScenePath(path)) {
        result.error = FilePath(path) + ": expected a prefab or an asset; scenes load by name through the SceneManager";
        return result;
    }
    Json root;
    if (!ReadJson(path, root, result)) return result;
    const std::string file = FilePath(path);
    if (!root.is_object()) {
        result.error = file + ": $: expected an object";
        return result;
    }
    if (!IsPrefabPath(path)) return LoadAsset(file, root);

    ObjectTreeBuilder builder(world_, ObjectTreeBuilder::Kind::Template);
    builder.BeginFile(file);
    if (!builder.Parse(root, "$") || !builder.Build(nullptr)) {
        result.error = builder.Error();
        return result;
    }
    result.object = builder.Roots().front();
    result.kind = "prefab";
    // Stored only after a successful build, so PrefabSource gives null for a broken prefab. The
    // move comes last because Parse reads root.
    prefabSources_[path] = std::move(root);
    return result;
}

ResourceCache::Result ResourceCache::LoadAsset(const std::string& file, const Json& root) {
    Result result;
    const auto type = root.find("type");
    if (type == root.end() || !type->is_string()) {
        result.error = file + ": $.type: expected the name of an asset type";
        return result;
    }
    const std::string typeName = type->get<std::string>();
    const ComponentRegistry::AssetType* info = ComponentRegistry::Of(world_).FindAsset(typeName);
    if (!info) {
        result.error = file + ": $.type: expected a registered asset type, not \"" + typeName + "\"";
        return result;
    }
    std::unique_ptr<Object> asset = info->create();
    DataReader reader(root, "$", *this, nullptr);
    info->reflect(*asset, reader);
    // The type key was read above, not by reflect, so it is named to the key check here.
    reader.CheckRootKeys({"type"});
    if (reader.Failed()) {
        result.error = file + ": " + reader.Error();
        return result;
    }
    result.object = asset.get();
    result.kind = typeName;
    // Until here the local pointer owns the asset, so a failed read destroys it. Moving the
    // pointer leaves the object in place, which keeps result.object valid.
    assets_.push_back(std::move(asset));
    return result;
}

}  // namespace engine
