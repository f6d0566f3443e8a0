// Builds the objects of a prefab or scene file: parses and checks everything first, then creates the objects and links their references.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataReader.h"
#include "engine/core/GameObject.h"

namespace engine {

// A placed prefab is read from the prefab's own file into the placing tree, exactly as if its objects
// were written out there, so its references resolve inside the placed copy; then the placement's
// overrides and additions are applied on top. Each file taking part (the prefab, every prefab placed
// in it, a scene and its base scenes) keeps its own ids and reference targets.
class ObjectTreeBuilder {
public:
    // Templates live outside every scene; scene objects go to the active scene.
    enum class Kind { Template, Scene };

    ObjectTreeBuilder(World& world, Kind kind);
    ~ObjectTreeBuilder();
    ObjectTreeBuilder(const ObjectTreeBuilder&) = delete;
    ObjectTreeBuilder& operator=(const ObjectTreeBuilder&) = delete;

    // Starts the objects of the file `file` (its full path, for messages). A template has one file, whose
    // root is named after it unless the file names it. A scene begins each file of its base chain in
    // turn, base first; they share one set of ids, and paths start with the name of any root object so far.
    void BeginFile(const std::string& file);

    // Reads one root object (written out, or a placed prefab) and its children at `jsonPath` of the
    // current file; every value, type and referenced file is checked here, before any object exists.
    // Returns false with Error() set.
    bool Parse(const Json& node, const std::string& jsonPath);

    // Applies a scene variant's {"<path>": {<object override>}} to the root objects parsed so far.
    bool Override(const Json& overrides, const std::string& jsonPath);

    // Creates the parsed objects (scene objects under `parent`, or at the root) and resolves the
    // references inside each file. Scene objects start inactive and get their own active flags at the
    // end, so nothing wakes before its references are set. On failure the scene objects made so far are
    // destroyed; failed templates cannot be deleted and stay unreachable.
    bool Build(Transform* parent);

    const std::vector<GameObject*>& Roots() const { return roots_; }
    // "<file>: <JSON path>: expected <what>".
    const std::string& Error() const { return error_; }

private:
    struct Node;
    struct Scope;
    bool ParseNode(const Json& json, const std::string& path, int parent, int scope);
    bool ParsePlacement(const Json& json, const std::string& path, int parent, int scope);
    bool ParseAdditions(const Json& json, const std::string& path, int node, int scope);
    bool ParseComponent(const Json& json, const std::string& path, int node, int scope);
    bool ApplyOverrides(const Json& overrides, const std::string& path, int lookup, int scope, int placedRoot);
    // The index in `node`'s components that an override key ("Image", "Image[1]") names, or -1 with Error() set.
    int FindComponent(const Node& node, const std::string& key, const std::string& at, int scope);
    bool ApplyObjectOverride(const Json& json, const std::string& path, int node, int scope, bool onEntry);
    bool ReadHeader(const Json& json, const std::string& path, int node, int scope,
                    std::initializer_list<const char*> otherKeys);
    bool ReadFields(DataReader& reader, const std::string& id, bool enabled, const std::string& path, int node,
                    int component, int scope);
    bool AddId(const std::string& id, const std::string& path, int node, int component, int scope);
    int AddScope(const std::string& file, int root, int ids);
    int FindNode(const Scope& scope, std::string_view target) const;
    bool Resolve(const PendingReference& pending, RefBase& ref, Object* (*adapt)(Object*));
    bool Fail(int scope, const std::string& message);

    World& world_;
    Kind kind_;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<int> rootNodes_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    // Local id -> node and component index (-1 for the object itself); one table per file, shared by a scene's base chain.
    std::vector<std::map<std::string, std::pair<int, int>, std::less<>>> ids_;
    int currentScope_ = -1;
    std::vector<GameObject*> roots_;
    std::string error_;
};

}  // namespace engine
