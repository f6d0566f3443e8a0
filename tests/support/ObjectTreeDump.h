// Writes loaded object trees out as JSON, every field through Reflect, so two ways of writing the same objects can be compared.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/JsonUtility.h"

namespace testing_support {

// Dumps `roots` and every template they refer to, directly or through other templates, each tree as
// {"name", "tag", "layer", "active", "transform", "components": [{"type", "enabled", "fields"}], "children"}.
// A reference is written as what it points to: "root[0]/2/1" (object by child indices below the
// n-th root given), "template[3]/0#Image[1]" (the second Image there), "asset[0]:<type>", so
// two worlds built from different files compare equal exactly when they hold the same objects.
class ObjectTreeDump {
public:
    static engine::Json Of(const std::vector<engine::GameObject*>& roots) {
        ObjectTreeDump dump;
        // All given roots are labelled before any tree is dumped. Otherwise a reference from the
        // first root into the second would name it "outside[0]" instead of "root[1]".
        for (engine::GameObject* root : roots) dump.Label(*root, "root");
        engine::Json out = engine::Json::object();
        // Dumping a tree can queue further trees, because describing a reference labels the tree
        // it points into. The loop therefore runs until no new tree turns up, and each tree is
        // dumped once even when references form a cycle.
        while (!dump.queue_.empty()) {
            engine::GameObject* root = dump.queue_.front();
            dump.queue_.pop_front();
            out[dump.roots_.at(root)] = dump.Tree(*root);
        }
        return out;
    }

private:
    // Forwards every value to the record writer, and notes each reference for ReplaceReferences.
    class FieldDump final : public engine::FieldVisitor {
    public:
        explicit FieldDump(engine::Json& out) : writer_(out) {}
        void Field(const char* n, bool& v) override { writer_.Field(n, v); }
        void Field(const char* n, std::int32_t& v) override { writer_.Field(n, v); }
        void Field(const char* n, std::int64_t& v) override { writer_.Field(n, v); }
        void Field(const char* n, float& v) override { writer_.Field(n, v); }
        void Field(const char* n, double& v) override { writer_.Field(n, v); }
        void Field(const char* n, std::string& v) override { writer_.Field(n, v); }
        void Field(const char* n, engine::Vector2& v) override { writer_.Field(n, v); }
        void Field(const char* n, engine::Vector3& v) override { writer_.Field(n, v); }
        void Field(const char* n, engine::Quaternion& v) override { writer_.Field(n, v); }
        void Field(const char* n, engine::Color& v) override { writer_.Field(n, v); }
        void EnumField(const char* n, int& v, const engine::EnumInfo& info) override { writer_.EnumField(n, v, info); }
        void ObjectRef(const char* n, engine::RefBase& ref, engine::Object* (*adapt)(engine::Object*)) override {
            writer_.ObjectRef(n, ref, adapt);
            // The writer leaves only an instance ID in the JSON, so the object is kept here under
            // that ID to be looked up afterwards. Null references are not noted; they are written
            // with ID 0.
            if (engine::Object* o = ref.GetObject()) objects[o->GetInstanceID()] = o;
        }
        bool BeginList(const char* n, std::size_t& count) override { return writer_.BeginList(n, count); }
        void EndList() override { writer_.EndList(); }
        bool BeginRecord(const char* n) override { return writer_.BeginRecord(n); }
        void EndRecord() override { writer_.EndRecord(); }

        std::map<int, engine::Object*> objects;

    private:
        engine::JsonWriter writer_;
    };

    // Names a tree's root the first time it is met and queues the tree for dumping.
    const std::string& Label(engine::GameObject& root, const char* kind) {
        // A tree that already has a label keeps it, whatever kind is passed now, and is not queued
        // again.
        auto it = roots_.find(&root);
        if (it != roots_.end()) return it->second;
        // Numbers count up from 0 separately for each kind, in the order trees are first met:
        // template[0], template[1], outside[0]. Two dumps therefore match only if their references
        // are met in the same order.
        const std::string label = std::string(kind) + "[" + std::to_string(counts_[kind]++) + "]";
        queue_.push_back(&root);
        return roots_.emplace(&root, label).first->second;
    }

    // Turns a non-null object into a name that does not depend on its address or instance ID. Game
    // objects and components are named by their place in a tree, anything else by a running asset
    // number.
    std::string Describe(engine::Object* object) {
        if (auto* go = dynamic_cast<engine::GameObject*>(object)) return Path(*go);
        if (auto* c = dynamic_cast<engine::Component*>(object)) {
            // Counts the components of the same type that come before this one. With Image, Text,
            // Image on an object, the last is "#Image[1]".
            int index = 0;
            for (const auto& other : c->GetGameObject().Components()) {
                if (other.get() == c) break;
                if (std::string_view(other->TypeName()) == c->TypeName()) ++index;
            }
            return Path(c->GetGameObject()) + "#" + c->TypeName() + "[" + std::to_string(index) + "]";
        }
        auto [it, added] = assets_.emplace(object, "");
        // The size already includes the new entry, so the first asset gets 0. Only the asset's
        // number and type are written, not its contents, and the type text is the compiler's own,
        // so it compares reliably only within one build.
        if (added) it->second = "asset[" + std::to_string(assets_.size() - 1) + "]:" + typeid(*object).name();
        return it->second;
    }

    // Builds the path from the object upwards, putting each sibling index in front. The first
    // child of a root's third child gives "/2/0", and a root itself gives an empty path.
    std::string Path(engine::GameObject& go) {
        std::string path;
        engine::Transform* t = &go.GetTransform();
        // Climbing also stops at an object that already has a label, so a given root that sits
        // below a parent still serves as the start of its own paths.
        for (; t->Parent() && !roots_.contains(&t->GetGameObject()); t = t->Parent())
            path = "/" + std::to_string(t->SiblingIndex()) + path;
        engine::GameObject& root = t->GetGameObject();
        // This kind matters only if the tree has no label yet. Labelling also queues it, so
        // "outside" trees end up in the output too.
        const char* kind = root.IsTemplate() ? "template" : "outside";
        return Label(root, kind) + path;
    }

    // Rewrites the JSON in place, going down through lists and records. An object whose single key
    // is "instanceID" is taken for a reference, and its ID must be 0 or present in objects, since
    // at() throws otherwise.
    void ReplaceReferences(engine::Json& value, const std::map<int, engine::Object*>& objects) {
        if (value.is_object() && value.size() == 1 && value.contains("instanceID")) {
            const int id = value["instanceID"].get<int>();
            value = id == 0 ? engine::Json(nullptr) : engine::Json(Describe(objects.at(id)));
            return;
        }
        if (value.is_structured())
            for (auto& element : value) ReplaceReferences(element, objects);
    }

    // Writes one object and, recursively, its children, inactive ones included. The children array
    // follows sibling order, which is what lets the indices in a path be followed through the
    // output.
    engine::Json Tree(engine::GameObject& go) {
        const engine::Transform& t = go.GetTransform();
        engine::Json transform = engine::Json::object();
        engine::JsonWriter writer(transform);
        // Field takes its value by non-const reference, so the transform's values are copied into
        // locals first.
        engine::Vector3 position = t.LocalPosition(), scale = t.LocalScale();
        engine::Quaternion rotation = t.LocalRotation();
        writer.Field("localPosition", position);
        writer.Field("localRotation", rotation);
        writer.Field("localScale", scale);
        engine::Json node = {{"name", go.Name()}, {"tag", go.Tag()},           {"layer", go.Layer()},
                             {"active", go.ActiveSelf()}, {"transform", transform}, {"components", engine::Json::array()},
                             {"children", engine::Json::array()}};
        for (const auto& c : go.Components()) {
            // The transform is already written under its own key.
            if (c.get() == &t) continue;
            engine::Json fields = engine::Json::object();
            // A new dump for each component keeps the noted references limited to the fields about
            // to be rewritten.
            FieldDump dump(fields);
            c->Reflect(dump);
            ReplaceReferences(fields, dump.objects);
            node["components"].push_back({{"type", c->TypeName()}, {"enabled", c->Enabled()}, {"fields", fields}});
        }
        for (const engine::Transform* child : t.Children()) node["children"].push_back(Tree(child->GetGameObject()));
        return node;
    }

    std::map<const engine::GameObject*, std::string> roots_;
    // The next free number for each kind of label.
    std::map<std::string, int> counts_;
    std::map<const engine::Object*, std::string> assets_;
    // Trees that are labelled but not yet dumped.
    std::deque<engine::GameObject*> queue_;
};

}  // namespace testing_support
