// Builds the objects of a prefab or scene file: parses and checks everything first, then creates the objects and links their references.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataReader.h"
#include "engine/core/GameObject.h"

namespace engine {

class ObjectTreeBuilder {
public:
    // Templates live outside every scene; scene objects go to the active scene.
    enum class Kind { Template, Scene };

    ObjectTreeBuilder(std::string file, Kind kind);
    ~ObjectTreeBuilder();
    ObjectTreeBuilder(const ObjectTreeBuilder&) = delete;
    ObjectTreeBuilder& operator=(const ObjectTreeBuilder&) = delete;

    // A prefab's root is named after its file unless the file names it.
    void SetDefaultRootName(std::string name) { defaultRootName_ = std::move(name); }

    // Reads one root object and its children at `jsonPath`; every value, type and referenced file is
    // checked here, before any object exists. Returns false with Error() set.
    bool Parse(const Json& node, const std::string& jsonPath);

    // Creates the parsed objects (scene objects under `parent`, or at the root) and resolves the
    // references inside the file. Scene objects start inactive and get their own active flags at the
    // end, so nothing wakes before its references are set. On failure the scene objects made so far are
    // destroyed; failed templates cannot be deleted and stay unreachable.
    bool Build(Transform* parent);

    const std::vector<GameObject*>& Roots() const { return roots_; }
    // "<file>: <JSON path>: expected <what>".
    const std::string& Error() const { return error_; }

private:
    struct Node;
    bool ParseNode(const Json& json, const std::string& path, int parent);
    bool ParseComponent(const Json& json, const std::string& path, int nodeIndex);
    bool AddId(const std::string& id, const std::string& path, int node, int component);
    bool Resolve(const LocalReference& local);
    Object* Find(const std::string& target) const;
    bool Fail(const std::string& message);

    std::string file_;
    Kind kind_;
    std::string defaultRootName_ = "GameObject";
    std::vector<std::unique_ptr<Node>> nodes_;
    // Local id -> node and component index (-1 for the object itself).
    std::map<std::string, std::pair<int, int>, std::less<>> ids_;
    std::vector<LocalReference> locals_;
    std::vector<GameObject*> roots_;
    std::string error_;
};

}  // namespace engine
