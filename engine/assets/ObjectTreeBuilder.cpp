/*
 * Builds the objects of a prefab or scene file in two stages. Parsing fills nodes_ with plain
 * records and unattached components, copies placed prefabs into the same list and lets overrides
 * edit the records. Build then creates the objects, attaches the components and resolves the "ref"
 * values last, when every target exists. Each file read has a scope that decides how its paths and
 * ids are looked up and which file an error names. Call BeginFile before Parse or Override, and
 * Build once after they succeed; error_ keeps the first failure.
 */
#include "engine/assets/ObjectTreeBuilder.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ResourceCache.h"

namespace engine {
namespace {

// The keys of an object entry that are not components or children.
struct NodeHeader {
    std::string id;
    std::string name;
    // These defaults hold until a header names the key.
    std::string tag = "Untagged";
    std::int32_t layer = 0;
    bool active = true;
    // Detached; only its local values are used.
    Transform transform;

    // One header may be read several times: from the prefab file, from the entry that places it
    // and from overrides. Keys that a later reading omits keep their earlier values.
    void Reflect(FieldVisitor& v) {
        ENGINE_FIELD(v, id);
        ENGINE_FIELD(v, name);
        ENGINE_FIELD(v, tag);
        ENGINE_FIELD(v, layer);
        ENGINE_FIELD(v, active);
        ENGINE_FIELD(v, transform);
    }
};
// NodeHeader's fields: in an override they sit beside component types and the added lists.
constexpr const char* kHeaderKeys[] = {"id", "name", "tag", "layer", "active", "transform"};

// The keys of a component entry that the component's own fields do not cover.
struct ComponentHeader {
    // Stays empty when the key is missing. ParseComponent refuses that, while an override requires
    // it, since there the key already names the component.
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

// `path` followed by the object key `key`: .key, or ["key"] when the key is no plain name ("Buttons/Red", ".").
std::string KeyPath(const std::string& path, const std::string& key) {
    // The cast matters because isalnum is undefined for negative char values, which the bytes of
    // non-ASCII names can be. Brackets count as plain so that "Image[1]" is written .Image[1].
    const bool plain = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '[' || c == ']';
    });
    return plain ? path + "." + key : path + "[\"" + key + "\"]";
}

// Hands each reference of a component to `resolve`.
template <class Resolve>
class ReferenceResolver final : public ReferenceVisitor {
public:
    explicit ReferenceResolver(Resolve resolve) : resolve_(std::move(resolve)) {}
    // The field's name is not needed, because a pending reference carries its own JSON path for
    // messages.
    void ObjectRef(const char*, RefBase& ref, Object* (*adapt)(Object*)) override { resolve_(ref, adapt); }

private:
    Resolve resolve_;
};

}  // namespace

// One object to be created, linked to others by index in nodes_. A node is added before its
// children, so walking the list forwards meets parents first and walking it backwards meets
// children first; Build relies on both.
struct ObjectTreeBuilder::Node {
    int parent = -1;
    std::vector<int> children;
    NodeHeader header;
    // Owned here until Build moves them to the created object.
    std::vector<std::unique_ptr<Component>> components;
    // Filled by Build.
    GameObject* created = nullptr;
    // Keeps the order of `components`, so a component index stored in ids_ still finds the right
    // one after the move.
    std::vector<Component*> attached;
};

// One file's part of the tree: the prefab or scene file being loaded, or a prefab placed in it.
struct ObjectTreeBuilder::Scope {
    std::string file;
    // The node of a prefab file's root; -1 for a scene file, whose paths start with a root object's name.
    int root = -1;
    // What a prefab's root is called unless its file names it: the file's name.
    std::string rootName;
    // Index in ids_.
    int ids = 0;
    // The {"ref": ...} values read in this file, held by their fields until Build.
    std::vector<std::unique_ptr<PendingReference>> pending;
    // Points at this scope's own `pending` list. Scopes are held by pointer, so the address
    // survives when scopes_ grows.
    PendingReferences sink;
};

ObjectTreeBuilder::ObjectTreeBuilder(World& world, Kind kind) : world_(world), kind_(kind) {}
// Defined here because Node and Scope are complete types only in this file, and the members that
// own them need that to delete them.
ObjectTreeBuilder::~ObjectTreeBuilder() = default;

// Only the first message is kept, so a caller further up may fail again without hiding the cause.
// The scope picks the file named: a bad override is blamed on the file that wrote it, not on the
// prefab it changes.
bool ObjectTreeBuilder::Fail(int scope, const std::string& message) {
    if (error_.empty()) error_ = scopes_[static_cast<std::size_t>(scope)]->file + ": " + message;
    return false;
}

// A negative `ids` asks for a new id table, and any other value shares an existing one. A prefab
// file Red.json gives its root the name "Red".
int ObjectTreeBuilder::AddScope(const std::string& file, int root, int ids) {
    auto scope = std::make_unique<Scope>();
    scope->file = file;
    scope->root = root;
    scope->rootName = root >= 0 ? std::filesystem::path(file).stem().string() : "GameObject";
    if (ids < 0) {
        ids = static_cast<int>(ids_.size());
        ids_.emplace_back();
    }
    scope->ids = ids;
    const int index = static_cast<int>(scopes_.size());
    scope->sink = {&scope->pending, index};
    scopes_.push_back(std::move(scope));
    return index;
}

// A prefab's root index is the position the next node will take, so no node may be added between
// this call and Parse.
void ObjectTreeBuilder::BeginFile(const std::string& file) {
    if (kind_ == Kind::Template) {
        currentScope_ = AddScope(file, static_cast<int>(nodes_.size()), -1);
        return;
    }
    // The files of a scene's base chain share their ids.
    int ids = -1;
    // Scene files are the scopes without a root node; placed prefabs are passed over, as their ids
    // are their own. The first scene file finds no match and so gets a new table.
    for (const auto& scope : scopes_)
        if (scope->root < 0) ids = scope->ids;
    currentScope_ = AddScope(file, -1, ids);
}

bool ObjectTreeBuilder::Parse(const Json& node, const std::string& jsonPath) {
    return ParseNode(node, jsonPath, -1, currentScope_);
}

// The file's own scope serves both for finding the objects and for reporting. With -1 as the
// placed root no node matches it, so header keys are allowed on every object.
bool ObjectTreeBuilder::Override(const Json& overrides, const std::string& jsonPath) {
    return ApplyOverrides(overrides, jsonPath, currentScope_, currentScope_, -1);
}

// Records what "#id" stands for: a node and one of its components, or -1 for the object itself. An
// empty id means none was written. emplace keeps the first entry when an id repeats, and its
// result reveals the clash.
bool ObjectTreeBuilder::AddId(const std::string& id, const std::string& path, int node, int component, int scope) {
    if (id.empty()) return true;
    if (id.front() == '#') return Fail(scope, path + ": expected an id without the leading '#' (references add it)");
    auto& table = ids_[static_cast<std::size_t>(scopes_[static_cast<std::size_t>(scope)]->ids)];
    if (!table.emplace(id, std::pair{node, component}).second)
        return Fail(scope, path + ": expected an id used once in the file; \"" + id + "\" is used twice");
    return true;
}

// Reads an entry's own keys over whatever the node already holds. Clearing the id affects only
// this record; ids entered in the tables earlier still find the node.
bool ObjectTreeBuilder::ReadHeader(const Json& json, const std::string& path, int nodeIndex, int scope,
                                   std::initializer_list<const char*> otherKeys) {
    Node& node = *nodes_[static_cast<std::size_t>(nodeIndex)];
    // An id names the object in the file that writes it; a placed prefab's own ids stay in its file.
    node.header.id.clear();
    DataReader reader(json, path, ResourceCache::Of(world_), &scopes_[static_cast<std::size_t>(scope)]->sink);
    node.header.Reflect(reader);
    // The other keys are handled by the callers and have to be named here, or they would be
    // refused as unknown.
    reader.CheckRootKeys(otherKeys);
    if (reader.Failed()) return Fail(scope, reader.Error());
    if (node.header.layer < 0 || node.header.layer > 31)
        return Fail(scope, path + ".layer: expected a layer from 0 to 31");
    return AddId(node.header.id, path + ".id", nodeIndex, -1, scope);
}

// Adds one node and then its subtree. An entry with "prefab" goes to ParsePlacement instead, which
// comes back here with the placed file's root, so nested placements unfold by recursion.
bool ObjectTreeBuilder::ParseNode(const Json& json, const std::string& path, int parent, int scope) {
    if (!json.is_object()) return Fail(scope, path + ": expected an object");
    if (json.contains("prefab")) return ParsePlacement(json, path, parent, scope);
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(std::make_unique<Node>());
    Node& node = *nodes_.back();
    node.parent = parent;
    if (parent >= 0) nodes_[static_cast<std::size_t>(parent)]->children.push_back(index);
    else rootNodes_.push_back(index);
    const Scope& owner = *scopes_[static_cast<std::size_t>(scope)];
    // Set before the header is read, so a written name wins. Only the root of a prefab file takes
    // the file's name.
    node.header.name = index == owner.root ? owner.rootName : "GameObject";
    return ReadHeader(json, path, index, scope, {"components", "children"}) && ParseAdditions(json, path, index, scope);
}

// Values are laid down in layers, and later ones win: the placed file's content, the placing
// entry's header, then its overrides. The entry's added components and children come last. The
// file is parsed again for each placement, so two placements share no nodes or components.
bool ObjectTreeBuilder::ParsePlacement(const Json& json, const std::string& path, int parent, int scope) {
    ResourceCache& cache = ResourceCache::Of(world_);
    const Json& prefab = *json.find("prefab");
    if (!prefab.is_string()) return Fail(scope, path + ".prefab: expected a prefab path");
    const std::string target = prefab.get<std::string>();
    // Loading the template first checks the placed file, and any cycle of files placing each other.
    const ResourceCache::Result loaded = cache.Reference(true, target);
    if (!loaded.object) return Fail(scope, path + ".prefab: expected " + loaded.error);
    const Json* source = cache.PrefabSource(target);
    if (!source) return Fail(scope, path + ".prefab: expected a prefab file, not \"" + target + "\"");
    // Taken before parsing, because the placed root will land at this position, even if that root
    // in turn places another prefab.
    const int index = static_cast<int>(nodes_.size());
    const int placed = AddScope(cache.FilePath(target), index, -1);
    // The placed file loaded on its own just now, so reading it again here succeeds.
    if (!ParseNode(*source, "$", parent, placed)) return false;
    const Scope& owner = *scopes_[static_cast<std::size_t>(scope)];
    // A prefab file whose root places another prefab is still named after its own file.
    if (owner.root == index) nodes_[static_cast<std::size_t>(index)]->header.name = owner.rootName;
    if (!ReadHeader(json, path, index, scope, {"prefab", "overrides", "components", "children"})) return false;
    // Targets are found in the placed file's scope, while ids, references and errors belong to the
    // file that wrote the overrides.
    if (const auto overrides = json.find("overrides"); overrides != json.end())
        if (!ApplyOverrides(*overrides, path + ".overrides", placed, scope, index)) return false;
    return ParseAdditions(json, path, index, scope);
}

// Shared by plain entries, placements and overrides. It only appends, so component indices already
// stored in ids_ stay right. Added entries belong to the writing file's scope, and so do their ids
// and references.
bool ObjectTreeBuilder::ParseAdditions(const Json& json, const std::string& path, int node, int scope) {
    if (const auto components = json.find("components"); components != json.end()) {
        if (!components->is_array()) return Fail(scope, path + ".components: expected a list");
        for (std::size_t i = 0; i < components->size(); ++i)
            if (!ParseComponent((*components)[i], path + ".components[" + std::to_string(i) + "]", node, scope))
                return false;
    }
    if (const auto children = json.find("children"); children != json.end()) {
        if (!children->is_array()) return Fail(scope, path + ".children: expected a list");
        for (std::size_t i = 0; i < children->size(); ++i)
            if (!ParseNode((*children)[i], path + ".children[" + std::to_string(i) + "]", node, scope)) return false;
    }
    return true;
}

// The header and the component's fields share one JSON object, so the same reader goes on to
// ReadFields. The component must be in the node by then, since ReadFields finds it by index.
bool ObjectTreeBuilder::ParseComponent(const Json& json, const std::string& path, int nodeIndex, int scope) {
    if (!json.is_object()) return Fail(scope, path + ": expected an object with a \"type\"");
    DataReader reader(json, path, ResourceCache::Of(world_), &scopes_[static_cast<std::size_t>(scope)]->sink);
    ComponentHeader header;
    header.Reflect(reader);
    if (reader.Failed()) return Fail(scope, reader.Error());
    if (header.type.empty()) return Fail(scope, path + ".type: expected a component type name");
    if (header.type == "Transform")
        return Fail(scope, path + ".type: expected a component other than Transform; the transform's values go "
                                  "under the object's \"transform\" key");
    std::unique_ptr<Component> component = ComponentRegistry::Of(world_).CreateComponent(header.type);
    if (!component)
        return Fail(scope, path + ".type: expected a registered component type, not \"" + header.type + "\"");
    Node& node = *nodes_[static_cast<std::size_t>(nodeIndex)];
    node.components.push_back(std::move(component));
    return ReadFields(reader, header.id, header.enabled, path, nodeIndex,
                      static_cast<int>(node.components.size()) - 1, scope);
}

// Used both for new components and for overrides of existing ones, whose unnamed fields keep their
// values.
bool ObjectTreeBuilder::ReadFields(DataReader& reader, const std::string& id, bool enabled, const std::string& path,
                                   int nodeIndex, int componentIndex, int scope) {
    Component& component =
        *nodes_[static_cast<std::size_t>(nodeIndex)]->components[static_cast<std::size_t>(componentIndex)];
    component.Reflect(reader);
    // Unknown keys can be judged only now, when both the header and the component have taken
    // theirs.
    reader.CheckRootKeys();
    if (reader.Failed()) return Fail(scope, reader.Error());
    if (enabled != component.Enabled()) component.SetEnabled(enabled);
    return AddId(id, path + ".id", nodeIndex, componentIndex, scope);
}

// `lookup` is the scope whose objects the paths name, and `scope` is the file that wrote them. The
// two differ for a placed prefab and are the same for Override.
bool ObjectTreeBuilder::ApplyOverrides(const Json& overrides, const std::string& path, int lookup, int scope,
                                       int placedRoot) {
    if (!overrides.is_object())
        return Fail(scope, path + ": expected an object of object paths, each with what it changes");
    const Scope& within = *scopes_[static_cast<std::size_t>(lookup)];
    for (const auto& [target, change] : overrides.items()) {
        const std::string at = KeyPath(path, target);
        // Matches the names as they stand now, so an entry that renames an object changes the path
        // that later entries must use for it.
        const int node = FindNode(within, target);
        if (node < 0) {
            return Fail(scope, at + ": expected " +
                                   (within.root >= 0 ? "a path of names from the placed prefab's root (\".\" is the root)"
                                                     : "a path that starts with a root object's name") +
                                   "; \"" + target + "\" names no object");
        }
        if (!ApplyObjectOverride(change, at, node, scope, node == placedRoot)) return false;
    }
    return true;
}

// Returns an index into the node's components, or -1 after reporting why none fits. A bare type
// name is enough only when the object has exactly one component of that type.
int ObjectTreeBuilder::FindComponent(const Node& node, const std::string& key, const std::string& at, int scope) {
    // "Image", or "Image[1]" for the second Image of the object.
    std::string_view type = key;
    std::size_t wanted = 0;
    const std::size_t open = key.find('[');
    if (open != std::string::npos) {
        type = type.substr(0, open);
        const char* last = key.data() + key.size() - 1;
        // For "Image[1]" the bracket is at 5 and the size is 8, so the digits run from 6 up to the
        // closing bracket at 7. "Image[]" fails because 5 + 2 is not below its size of 7.
        const bool bracketed = key.ends_with(']') && open + 2 < key.size();
        const auto read = bracketed ? std::from_chars(key.data() + open + 1, last, wanted) : std::from_chars_result{};
        // Reading has to stop exactly at the closing bracket, which refuses "Image[1x]". A minus
        // sign is refused too, as the index is unsigned.
        if (!bracketed || read.ptr != last || read.ec != std::errc()) {
            Fail(scope, at + ": expected a component type, with an index if the object has several of it: "
                             "\"Image\" or \"Image[1]\"");
            return -1;
        }
    }
    // Holds positions in the node's whole component list. If the Images sit at 0 and 3, "Image[1]"
    // gives 3.
    std::vector<int> matches;
    std::string names;
    for (std::size_t i = 0; i < node.components.size(); ++i) {
        const std::string_view name = node.components[i]->TypeName();
        names += (names.empty() ? "" : ", ") + std::string(name);
        if (name == type) matches.push_back(static_cast<int>(i));
    }
    const std::string count = std::to_string(matches.size()) + " " + std::string(type);
    if (matches.empty()) {
        Fail(scope, at + ": expected a component of \"" + node.header.name + "\" (it has " +
                        (names.empty() ? std::string("none") : names) +
                        ") or one of id, name, tag, layer, active, transform, components, children");
    } else if (open == std::string::npos && matches.size() > 1) {
        Fail(scope, at + ": expected an index: \"" + node.header.name + "\" has " + count + " components (" +
                        std::string(type) + "[0] to " + std::string(type) + "[" +
                        std::to_string(matches.size() - 1) + "])");
    } else if (wanted >= matches.size()) {
        Fail(scope, at + ": expected an index below " + std::to_string(matches.size()) + "; \"" + node.header.name +
                        "\" has " + count);
    } else {
        return matches[wanted];
    }
    return -1;
}

// Sorts the keys into three groups: header keys, additions and component names. Component changes
// are applied during the loop, and the header and additions after it, so a component key can only
// mean a component the object had before this override.
bool ObjectTreeBuilder::ApplyObjectOverride(const Json& json, const std::string& path, int nodeIndex, int scope,
                                            bool onEntry) {
    if (!json.is_object()) return Fail(scope, path + ": expected an object of fields and components to change");
    Node& node = *nodes_[static_cast<std::size_t>(nodeIndex)];
    // Header keys are gathered so that a single ReadHeader call can read and check them together.
    Json header = Json::object();
    for (const auto& [key, value] : json.items()) {
        const bool headerKey = std::any_of(std::begin(kHeaderKeys), std::end(kHeaderKeys),
                                           [&](const char* k) { return key == k; });
        if (headerKey || key == "components" || key == "children") {
            // The placing entry already holds these keys for the placed root, and allowing them
            // here too would give one value two places.
            if (onEntry)
                return Fail(scope, KeyPath(path, key) + ": expected the placed root's " + key +
                                       " on the placing entry itself, beside \"prefab\"");
            if (headerKey) header[key] = value;
            continue;
        }
        const std::string at = KeyPath(path, key);
        const int componentIndex = FindComponent(node, key, at, scope);
        if (componentIndex < 0) return false;
        if (!value.is_object()) return Fail(scope, at + ": expected an object of the component's fields to change");
        Component& component = *node.components[static_cast<std::size_t>(componentIndex)];
        DataReader reader(value, at, ResourceCache::Of(world_), &scopes_[static_cast<std::size_t>(scope)]->sink);
        ComponentHeader fields;
        // Starts from the current state, so an override that does not mention "enabled" leaves a
        // disabled component disabled.
        fields.enabled = component.Enabled();
        fields.Reflect(reader);
        if (reader.Failed()) return Fail(scope, reader.Error());
        if (!fields.type.empty())
            return Fail(scope, at + ".type: expected no \"type\"; the key names the component");
        if (!ReadFields(reader, fields.id, fields.enabled, at, nodeIndex, componentIndex, scope)) return false;
    }
    if (!header.empty() && !ReadHeader(header, path, nodeIndex, scope, {})) return false;
    return ParseAdditions(json, path, nodeIndex, scope);
}

// Moves the components out of the nodes, so it can run only once. Top-level objects go under
// `parent`, which may be null.
bool ObjectTreeBuilder::Build(Transform* parent) {
    const bool scene = kind_ == Kind::Scene;
    for (auto& owned : nodes_) {
        Node& node = *owned;
        // The parent's `created` is already set, because parents come before their children in
        // nodes_.
        Transform* parentTransform =
            node.parent >= 0 ? &nodes_[static_cast<std::size_t>(node.parent)]->created->GetTransform() : parent;
        GameObject& go = scene ? GameObject::Create(world_, node.header.name)
                               : GameObject::CreateTemplate(world_, node.header.name);
        // Scene objects stay inactive until their references are resolved, so none becomes active
        // with a field that still points at a PendingReference. Templates get their written state
        // at once, further down.
        if (scene) go.SetActive(false);
        if (parentTransform) go.GetTransform().SetParent(parentTransform, false);
        for (auto& component : node.components) node.attached.push_back(&go.AttachComponent(std::move(component)));
        node.components.clear();
        go.SetTag(node.header.tag);
        go.SetLayer(node.header.layer);
        Transform& t = go.GetTransform();
        t.SetLocalPosition(node.header.transform.LocalPosition());
        t.SetLocalRotation(node.header.transform.LocalRotation());
        t.SetLocalScale(node.header.transform.LocalScale());
        if (!scene) go.SetActive(node.header.active);
        node.created = &go;
        if (node.parent < 0) roots_.push_back(&go);
    }
    // Fields that are empty or already hold a prefab or asset fail the cast and are left alone.
    // After the first failure the rest are skipped, since the whole tree is about to be dropped.
    bool resolved = true;
    ReferenceResolver resolver([&](RefBase& ref, Object* (*adapt)(Object*)) {
        auto* pending = dynamic_cast<PendingReference*>(ref.GetObject());
        if (pending && resolved) resolved = Resolve(*pending, ref, adapt);
    });
    // A separate pass after all objects exist, because a reference may name an object later in the
    // file.
    for (auto& node : nodes_)
        for (Component* component : node->attached) component->Reflect(resolver);
    // Destroying the roots takes their subtrees along, and clearing roots_ leaves no pointers to
    // them behind.
    if (!resolved) {
        for (GameObject* root : roots_) {
            if (scene) Destroy(root);
            else world_.DestroyTemplate(*root);
        }
        roots_.clear();
        return false;
    }
    // Children first, so that an object activated outside a scene load wakes with its subtree complete.
    if (scene)
        for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) (*it)->created->SetActive((*it)->header.active);
    return true;
}

// Follows a path one name at a time and returns a node index, or -1. In a scene,
// "Canvas/Panel/Button" finds the root Canvas, then its child Panel, then Button. A prefab path
// leaves out the root's name and starts among its children. The first of several siblings with the
// same name wins, and a name containing "/" cannot be reached.
int ObjectTreeBuilder::FindNode(const Scope& scope, std::string_view target) const {
    auto named = [&](const std::vector<int>& among, std::string_view name) {
        for (int i : among)
            if (nodes_[static_cast<std::size_t>(i)]->header.name == name) return i;
        return -1;
    };
    int current = scope.root;
    if (current >= 0 && target == ".") return current;
    if (current < 0) {
        // A scene path begins with a root object's name.
        const std::size_t slash = target.find('/');
        current = named(rootNodes_, target.substr(0, slash));
        target = slash == std::string_view::npos ? std::string_view{} : target.substr(slash + 1);
    }
    while (current >= 0 && !target.empty()) {
        const std::size_t slash = target.find('/');
        current = named(nodes_[static_cast<std::size_t>(current)]->children, target.substr(0, slash));
        target = slash == std::string_view::npos ? std::string_view{} : target.substr(slash + 1);
    }
    return current;
}

// Replaces the placeholder in `ref` with the real object, looked up in the scope of the file that
// wrote the reference. An id can lead to a particular component, while a path leads to an object.
bool ObjectTreeBuilder::Resolve(const PendingReference& pending, RefBase& ref, Object* (*adapt)(Object*)) {
    const Scope& scope = *scopes_[static_cast<std::size_t>(pending.scope)];
    Object* target = nullptr;
    if (pending.target.starts_with('#')) {
        const auto& table = ids_[static_cast<std::size_t>(scope.ids)];
        // The '#' is cut off because AddId stores ids without it.
        if (auto it = table.find(std::string_view(pending.target).substr(1)); it != table.end()) {
            const Node& node = *nodes_[static_cast<std::size_t>(it->second.first)];
            target = it->second.second < 0 ? static_cast<Object*>(node.created)
                                            : node.attached[static_cast<std::size_t>(it->second.second)];
        }
    } else if (const int node = FindNode(scope, pending.target); node >= 0) {
        target = nodes_[static_cast<std::size_t>(node)]->created;
    }
    if (!target) {
        const char* form = scope.root >= 0 ? "a path from the prefab's root (\".\" is the root itself)"
                                           : "a path that starts with a root object's name";
        return Fail(pending.scope, pending.jsonPath + ": expected " + form + " or \"#<id>\" of an object in this file; \"" +
                                       pending.target + "\" names none");
    }
    // Turns the object found into what the field holds, such as its component of the field's type,
    // or null if it has none.
    Object* fitted = adapt(target);
    if (!fitted) {
        // The target may be an object or a component; either way the message lists the components
        // of the object concerned.
        auto* go = dynamic_cast<GameObject*>(target);
        if (auto* c = dynamic_cast<Component*>(target)) go = &c->GetGameObject();
        return Fail(pending.scope, pending.jsonPath + ": expected an object with a component of this field's type; \"" +
                                       pending.target + "\" has " + ComponentList(*go));
    }
    ref = RefBase(fitted);
    return true;
}

}  // namespace engine
