#include "engine/assets/ObjectTreeBuilder.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ResourceCache.h"

namespace engine {
namespace {

// The keys of an object entry that are not components or children.
struct NodeHeader {
    std::string id;
    std::string name;
    std::string tag = "Untagged";
    std::int32_t layer = 0;
    bool active = true;
    // Detached; only its local values are used.
    Transform transform;

    void Reflect(FieldVisitor& v) {
        ENGINE_FIELD(v, id);
        ENGINE_FIELD(v, name);
        ENGINE_FIELD(v, tag);
        ENGINE_FIELD(v, layer);
        ENGINE_FIELD(v, active);
        ENGINE_FIELD(v, transform);
    }
};

// The keys of a component entry that the component's own fields do not cover.
struct ComponentHeader {
    std::string type;
    std::string id;
    bool enabled = true;

    void Reflect(FieldVisitor& v) {
        ENGINE_FIELD(v, type);
        ENGINE_FIELD(v, id);
        ENGINE_FIELD(v, enabled);
    }
};

std::string ComponentList(const GameObject& go) {
    std::string names;
    for (const auto& c : go.Components()) names += (names.empty() ? "" : ", ") + std::string(c->TypeName());
    return names;
}

}  // namespace

struct ObjectTreeBuilder::Node {
    std::string path;
    int parent = -1;
    NodeHeader header;
    // Set for a prefab instance in a scene.
    GameObject* prefab = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    // Filled by Build.
    GameObject* created = nullptr;
    std::vector<Component*> attached;
};

ObjectTreeBuilder::ObjectTreeBuilder(std::string file, Kind kind) : file_(std::move(file)), kind_(kind) {}
ObjectTreeBuilder::~ObjectTreeBuilder() = default;

bool ObjectTreeBuilder::Fail(const std::string& message) {
    if (error_.empty()) error_ = file_ + ": " + message;
    return false;
}

bool ObjectTreeBuilder::Parse(const Json& node, const std::string& jsonPath) { return ParseNode(node, jsonPath, -1); }

bool ObjectTreeBuilder::AddId(const std::string& id, const std::string& path, int node, int component) {
    if (id.empty()) return true;
    if (id.front() == '#') return Fail(path + ": expected an id without the leading '#' (references add it)");
    if (!ids_.emplace(id, std::pair{node, component}).second)
        return Fail(path + ": expected an id used once in the file; \"" + id + "\" is used twice");
    return true;
}

bool ObjectTreeBuilder::ParseNode(const Json& json, const std::string& path, int parent) {
    if (!json.is_object()) return Fail(path + ": expected an object");
    ResourceCache& cache = ResourceCache::Of();
    auto owned = std::make_unique<Node>();
    Node& node = *owned;
    node.path = path;
    node.parent = parent;
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(std::move(owned));

    DataReader reader(json, path, cache, &locals_);
    if (const auto prefab = json.find("prefab"); prefab != json.end()) {
        if (kind_ == Kind::Template)
            return Fail(path + ".prefab: expected a plain object; prefab instances are placed in scenes "
                               "(a field refers to another prefab with {\"prefab\": ...})");
        if (!prefab->is_string()) return Fail(path + ".prefab: expected a prefab path");
        const ResourceCache::Result loaded = cache.Reference(true, prefab->get<std::string>());
        if (!loaded.object) return Fail(path + ".prefab: expected " + loaded.error);
        node.prefab = static_cast<GameObject*>(loaded.object);
        // What the entry does not override stays as the template has it.
        const Transform& t = node.prefab->GetTransform();
        node.header.name = node.prefab->Name();
        node.header.tag = node.prefab->Tag();
        node.header.layer = node.prefab->Layer();
        node.header.active = node.prefab->ActiveSelf();
        node.header.transform.SetLocalPosition(t.LocalPosition());
        node.header.transform.SetLocalRotation(t.LocalRotation());
        node.header.transform.SetLocalScale(t.LocalScale());
        node.header.Reflect(reader);
        reader.CheckRootKeys({"prefab"});
    } else {
        node.header.name = parent < 0 && kind_ == Kind::Template ? defaultRootName_ : "GameObject";
        node.header.Reflect(reader);
        reader.CheckRootKeys({"components", "children"});
    }
    if (reader.Failed()) return Fail(reader.Error());
    if (node.header.layer < 0 || node.header.layer > 31) return Fail(path + ".layer: expected a layer from 0 to 31");
    if (!AddId(node.header.id, path + ".id", index, -1)) return false;
    if (node.prefab) return true;

    if (const auto components = json.find("components"); components != json.end()) {
        if (!components->is_array()) return Fail(path + ".components: expected a list");
        for (std::size_t i = 0; i < components->size(); ++i)
            if (!ParseComponent((*components)[i], path + ".components[" + std::to_string(i) + "]", index))
                return false;
    }
    if (const auto children = json.find("children"); children != json.end()) {
        if (!children->is_array()) return Fail(path + ".children: expected a list");
        for (std::size_t i = 0; i < children->size(); ++i)
            if (!ParseNode((*children)[i], path + ".children[" + std::to_string(i) + "]", index)) return false;
    }
    return true;
}

bool ObjectTreeBuilder::ParseComponent(const Json& json, const std::string& path, int nodeIndex) {
    if (!json.is_object()) return Fail(path + ": expected an object with a \"type\"");
    DataReader reader(json, path, ResourceCache::Of(), &locals_);
    ComponentHeader header;
    header.Reflect(reader);
    if (reader.Failed()) return Fail(reader.Error());
    if (header.type.empty()) return Fail(path + ".type: expected a component type name");
    if (header.type == "Transform")
        return Fail(path + ".type: expected a component other than Transform; the transform's values go "
                           "under the object's \"transform\" key");
    std::unique_ptr<Component> component = ComponentRegistry::Of().CreateComponent(header.type);
    if (!component) return Fail(path + ".type: expected a registered component type, not \"" + header.type + "\"");
    component->Reflect(reader);
    reader.CheckRootKeys();
    if (reader.Failed()) return Fail(reader.Error());
    if (!header.enabled) component->SetEnabled(false);
    Node& node = *nodes_[static_cast<std::size_t>(nodeIndex)];
    if (!AddId(header.id, path + ".id", nodeIndex, static_cast<int>(node.components.size()))) return false;
    node.components.push_back(std::move(component));
    return true;
}

bool ObjectTreeBuilder::Build(Transform* parent) {
    const bool scene = kind_ == Kind::Scene;
    for (auto& owned : nodes_) {
        Node& node = *owned;
        Transform* parentTransform =
            node.parent >= 0 ? &nodes_[static_cast<std::size_t>(node.parent)]->created->GetTransform() : parent;
        GameObject* go;
        if (node.prefab) {
            go = &Instantiate(*node.prefab, parentTransform);
            go->SetActive(false);
        } else {
            go = scene ? &GameObject::Create(node.header.name) : &GameObject::CreateTemplate(node.header.name);
            if (scene) go->SetActive(false);
            if (parentTransform) go->GetTransform().SetParent(parentTransform, false);
            for (auto& component : node.components) node.attached.push_back(&go->AttachComponent(std::move(component)));
            node.components.clear();
        }
        go->SetName(node.header.name);
        go->SetTag(node.header.tag);
        go->SetLayer(node.header.layer);
        Transform& t = go->GetTransform();
        t.SetLocalPosition(node.header.transform.LocalPosition());
        t.SetLocalRotation(node.header.transform.LocalRotation());
        t.SetLocalScale(node.header.transform.LocalScale());
        if (!scene) go->SetActive(node.header.active);
        node.created = go;
        if (node.parent < 0) roots_.push_back(go);
    }
    for (const LocalReference& local : locals_) {
        if (Resolve(local)) continue;
        for (GameObject* root : roots_) {
            if (scene) Destroy(root);
            else World::Current().DestroyTemplate(*root);
        }
        roots_.clear();
        return false;
    }
    // Children first, so that an object activated outside a scene load wakes with its subtree complete.
    if (scene)
        for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) (*it)->created->SetActive((*it)->header.active);
    return true;
}

Object* ObjectTreeBuilder::Find(const std::string& target) const {
    if (target.starts_with('#')) {
        auto it = ids_.find(std::string_view(target).substr(1));
        if (it == ids_.end()) return nullptr;
        const Node& node = *nodes_[static_cast<std::size_t>(it->second.first)];
        if (it->second.second < 0) return node.created;
        return node.attached[static_cast<std::size_t>(it->second.second)];
    }
    if (kind_ == Kind::Template) {
        if (target == ".") return roots_.front();
        return roots_.front()->GetTransform().Find(target);
    }
    const std::size_t slash = target.find('/');
    const std::string_view rootName = std::string_view(target).substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->Name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (Transform* found = root->GetTransform().Find(std::string_view(target).substr(slash + 1))) return found;
    }
    return nullptr;
}

bool ObjectTreeBuilder::Resolve(const LocalReference& local) {
    Object* target = Find(local.target);
    if (!target) {
        const char* form = kind_ == Kind::Template ? "a path from the prefab's root (\".\" is the root itself)"
                                                   : "a path that starts with a root object's name";
        return Fail(local.jsonPath + ": expected " + form + " or \"#<id>\" of an object in this file; \"" +
                    local.target + "\" names none");
    }
    Object* fitted = local.adapt(target);
    if (!fitted) {
        auto* go = dynamic_cast<GameObject*>(target);
        if (auto* c = dynamic_cast<Component*>(target)) go = &c->GetGameObject();
        return Fail(local.jsonPath + ": expected an object with a component of this field's type; \"" +
                    local.target + "\" has " + ComponentList(*go));
    }
    *local.ref = RefBase(fitted);
    return true;
}

}  // namespace engine
