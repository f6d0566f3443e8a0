// A scene object: name, tag, layer, active flag, a transform and its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
public:
    // An empty, active object at the root of the active scene.
    static GameObject& Create(std::string name = "GameObject");
    // A template: lives for the application outside every scene; it is copied, never updated.
    static GameObject& CreateTemplate(std::string name);
    // The same in a given world, for the engine parts that build objects (the loaders).
    static GameObject& Create(World& world, std::string name);
    static GameObject& CreateTemplate(World& world, std::string name);
    ~GameObject() override;

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Physics layer, 0 to 31.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& GetTransform() const { return *transform_; }
    // The world that made this object; its engine systems and services are reached through it.
    World& GetWorld() const { return *world_; }
    bool ActiveSelf() const { return activeSelf_; }
    // Kept up to date by SetActive, re-parenting and destruction.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake (once), OnEnable and OnDisable down the hierarchy as objects become active or inactive.
    void SetActive(bool active);
    bool IsTemplate() const { return scene_ == nullptr; }
    Scene* GetScene() const { return scene_; }
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    // Adds a component built elsewhere (loaders, copies); runs Awake and OnEnable if the object is active.
    Component& AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    }
    // This object's component or the nearest ancestor's; inactive objects are skipped.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->Parent())
            if (t->GetGameObject().ActiveInHierarchy() || t == transform_)
                if (T* found = t->GetGameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    // This object's component or the first found depth-first among its descendants.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const Transform* child : transform_->Children())
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents<T>(out);
        for (const Transform* child : transform_->Children())
            child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Changes whenever the set of components changes: one is added, marked for destruction (from
    // then on GetComponent passes it by) or removed. A component found here stays the answer to
    // the same lookup for as long as the object lives and this reads the same, so a caller may keep
    // the pointer beside the value it read and look again only when the value differs.
    std::uint64_t ComponentsVersion() const { return componentsVersion_; }
    // The union of Component::ObjectKinds of every component attached so far: a bit that is clear
    // means no component of that kind is here (a set bit may outlive its removed component).
    std::uint32_t ComponentKinds() const { return componentKinds_; }
    // The union of Component::AttachedHooks of every component attached so far, in the same sense.
    unsigned ComponentHooks() const { return componentHooks_; }
    // The components attached with a trigger hook, in the order of Components(): the physics
    // reports a contact to these alone.
    const std::vector<Component*>& ContactHandlers() const { return contactHandlers_; }

    // Active scene objects only, as players see them.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    explicit GameObject(std::string name);
    // Recomputes the cached hierarchy state of this object and, where it changed, of its descendants.
    void RefreshActiveInHierarchy();

    // What the frame reads of an object (its flags, world, transform, layer and hooks) comes first,
    // the flags in the four bytes Object leaves at its end; the name and tag, read seldom, come last.
    bool activeSelf_ = true;
    // Active itself and every ancestor, a scene object, not removed.
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    // Torn down and about to be deleted by the world.
    bool removed_ = false;
    World* world_ = nullptr;
    Transform* transform_ = nullptr;
    int layer_ = 0;
    std::uint32_t componentKinds_ = 0;
    unsigned componentHooks_ = 0;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> contactHandlers_;
    std::uint64_t componentsVersion_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
};

inline World& Component::GetWorld() const { return gameObject_->GetWorld(); }
template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
Object* Ref<T>::Adapt(Object* object) {
    if (!object) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* go = dynamic_cast<GameObject*>(object)) return go;
        if (auto* c = dynamic_cast<Component*>(object)) return &c->GetGameObject();
        return nullptr;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* t = dynamic_cast<T*>(object)) return t;
        if (auto* go = dynamic_cast<GameObject*>(object)) return go->GetComponent<T>();
        if (auto* c = dynamic_cast<Component*>(object)) return c->GetGameObject().GetComponent<T>();
        return nullptr;
    } else {
        return dynamic_cast<T*>(object);
    }
}

// Deep copy of a template or scene object; references inside the original point into the copy.
// The copy goes to the root of the active scene (or under `parent`) and is named "<name>(Clone)".
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Deferred to the end of the frame; a game object takes its children with it.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject& object);

// Components of a type on active objects of the loaded scenes, in creation order.
template <class T>
T* FindObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();
// The same into the caller's vector, which is cleared first, so a lookup each frame allocates nothing.
template <class T>
void FindObjectsOfType(std::vector<T*>& out);

}  // namespace engine

#include "engine/core/World.h"

namespace engine {

namespace detail {
template <class T>
T* AsFound(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
}
}  // namespace detail

template <class T>
T* FindObjectOfType() {
    for (const OrderedComponents::Entry& e : World::Current().ComponentsOfType<T>().Entries())
        if (e.component && e.component->GetGameObject().ActiveInHierarchy()) return detail::AsFound<T>(e.component);
    return nullptr;
}

template <class T>
void FindObjectsOfType(std::vector<T*>& out) {
    out.clear();
    for (const OrderedComponents::Entry& e : World::Current().ComponentsOfType<T>().Entries())
        if (e.component && e.component->GetGameObject().ActiveInHierarchy())
            out.push_back(detail::AsFound<T>(e.component));
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    FindObjectsOfType(out);
    return out;
}

}  // namespace engine
