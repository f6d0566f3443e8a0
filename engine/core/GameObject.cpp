/*
 * Creates objects through the world, keeps each object's cached active state in step with its
 * ancestors, attaches components, and copies or retires objects. A change of activity updates the
 * cache down the tree and has the world react: before the change when an object goes inactive,
 * after it when it becomes active. Instantiate builds an inactive copy while recording which new
 * object stands for which old one, redirects references through that record, and only then places
 * and activates the root. Destroy just marks and queues.
 */
#include "engine/core/GameObject.h"

#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) { return Create(World::Current(), std::move(name)); }

GameObject& GameObject::CreateTemplate(std::string name) { return CreateTemplate(World::Current(), std::move(name)); }

GameObject& GameObject::Create(World& world, std::string name) { return world.NewObject(std::move(name), false); }

GameObject& GameObject::CreateTemplate(World& world, std::string name) {
    return world.NewObject(std::move(name), true);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " is outside 0 to 31 on \"" + name_ + "\"");
        return;
    }
    layer_ = layer;
}

// Reads the parent's cached state, so that has to be current first; the recursion keeps to this by
// setting an object before its children.
void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_ ? transform_->Parent() : nullptr;
    const bool active = !IsTemplate() && !removed_ && activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
    // Descendants see the ancestors only through this value, so if it stays the same theirs do too
    // and the walk can end here.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    if (transform_)
        for (Transform* child : transform_->Children()) child->GetGameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    if (IsTemplate()) {
        activeSelf_ = active;
        return;
    }
    const bool wasActive = ActiveInHierarchy();
    if (!active && wasActive) {
        // Hooks see the object still active, as it was when the change began.
        world_->BecameInactive(*this);
        activeSelf_ = false;
        RefreshActiveInHierarchy();
        return;
    }
    // Also reached when an object already inactive through its parent is switched off: the flag
    // changes and no hook runs.
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    // Under an inactive parent the refreshed state is still false, so the world is not told.
    if (active && ActiveInHierarchy()) world_->BecameActive(*this);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    // The component stays at the same address when its unique_ptr moves into the list below, so
    // this reference remains good.
    Component& c = *component;
    c.gameObject_ = this;
    c.transform_ = transform_;
    componentKinds_ |= c.ObjectKinds();
    // The hook bits add up to 255 at most and fit the byte. A type that overrides Update and
    // OnTriggerEnter2D gives 2 | 8 = 10; masked with the trigger bits, 56, that leaves 8, so it
    // joins the contact handlers.
    c.attachedHooks_ = static_cast<std::uint8_t>(c.PhaseHooks());
    componentHooks_ |= c.attachedHooks_;
    if (c.attachedHooks_ & Component::kTriggerHooks) contactHandlers_.push_back(&c);
    components_.push_back(std::move(component));
    ++componentsVersion_;
    if (IsTemplate()) return c;
    World& world = *world_;
    world.RegisterComponent(c);
    if (ActiveInHierarchy() && !world.IsLoadingScene()) world.CallEnable(c);
    return c;
}

// The first match in the order of the world's object list wins; nullptr when there is none.
GameObject* GameObject::Find(std::string_view name) {
    for (const auto& o : World::Current().Objects())
        if (o->name_ == name && !o->removed_ && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& o : World::Current().Objects())
        if (o->tag_ == tag && !o->removed_ && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& o : World::Current().Objects())
        if (o->tag_ == tag && !o->removed_ && o->ActiveInHierarchy()) out.push_back(o.get());
    return out;
}

namespace {

// Points references that lead into the original at the matching part of the copy.
class RemapVisitor final : public ReferenceVisitor {
public:
    explicit RemapVisitor(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
    void ObjectRef(const char*, RefBase& ref, Object* (*)(Object*)) override {
        // A null reference, or one to something outside the copied tree, has no entry and stays as
        // it is, so the copy shares such targets with the original.
        if (auto it = map_.find(ref.GetObject()); it != map_.end()) ref = RefBase(it->second);
    }

private:
    const std::unordered_map<const Object*, Object*>& map_;
};

// Copies one object, then its children by recursion, adding each old and new pair to the map. The
// other components are collected in `copies`, because their references can be redirected only once
// the whole tree is in the map.
GameObject& CopyTree(const GameObject& source, Transform* parent, std::unordered_map<const Object*, Object*>& map,
                     std::vector<Component*>& copies) {
    GameObject& copy = GameObject::Create(source.Name());
    // Everything starts inactive under an inactive root, so nothing wakes before every reference is remapped.
    copy.SetActive(false);
    copy.SetTag(source.Tag());
    copy.SetLayer(source.Layer());
    Transform& t = copy.GetTransform();
    const Transform& st = source.GetTransform();
    t.SetLocalPosition(st.LocalPosition());
    t.SetLocalRotation(st.LocalRotation());
    t.SetLocalScale(st.LocalScale());
    if (parent) {
        t.SetParent(parent, false);
        // A child gets its own flag back at once, yet stays inactive in the hierarchy because the
        // root above it is still off. The root itself is left inactive for InstantiateCopy to
        // switch on.
        if (source.ActiveSelf()) copy.SetActive(true);
    }
    map[&source] = &copy;
    map[&st] = &t;
    for (const auto& c : source.Components()) {
        // The new object already has its own transform, filled in above, so that one is not
        // cloned.
        if (c.get() == &st || c->IsDestroyPending()) continue;
        Component& added = copy.AttachComponent(c->Clone());
        map[c.get()] = &added;
        copies.push_back(&added);
    }
    for (const Transform* child : st.Children()) CopyTree(child->GetGameObject(), &t, map, copies);
    return copy;
}

GameObject& InstantiateCopy(const GameObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation) {
    std::unordered_map<const Object*, Object*> map;
    std::vector<Component*> copies;
    GameObject& copy = CopyTree(original, nullptr, map, copies);
    copy.SetName(original.Name() + "(Clone)");
    RemapVisitor remap(map);
    for (Component* c : copies) c->Reflect(remap);
    // Attached only after the original has been walked to its end, so a parent that lies inside
    // the original does not make the copy part of its own source.
    if (parent) copy.GetTransform().SetParent(parent, false);
    // Comes after parenting and before activation, so hooks that run on activation find the object
    // in its final place. The rotation is read whenever a position is given, so both must be
    // passed together.
    if (position) copy.GetTransform().SetPositionAndRotation(*position, *rotation);
    if (original.ActiveSelf()) copy.SetActive(true);
    return copy;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateCopy(original, parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return InstantiateCopy(original, parent, &position, &rotation);
}

void Destroy(GameObject* object) {
    if (!object || object->destroyPending_ || object->IsTemplate()) return;
    // Makes a second call for the same object return early, so it is queued once.
    object->destroyPending_ = true;
    object->world_->pendingDestroyObjects_.push_back(object);
}

void Destroy(Component* component) {
    if (!component || component->state_.destroyPending) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("a transform cannot be destroyed; destroy its game object instead");
        return;
    }
    component->state_.destroyPending = true;
    // Lookups pass the component by from now on, so a pointer remembered beside the old version
    // has to be looked up again.
    ++component->gameObject_->componentsVersion_;
    component->GetWorld().pendingDestroyComponents_.push_back(component);
}

void DontDestroyOnLoad(GameObject& object) {
    if (object.IsTemplate()) return;
    // Works from the root, so calling this on a child moves the whole tree it belongs to into the
    // persistent scene.
    GameObject& root = object.GetTransform().Root().GetGameObject();
    World& world = object.GetWorld();
    world.SetSceneRecursive(root, &world.PersistentScene());
}

}  // namespace engine
