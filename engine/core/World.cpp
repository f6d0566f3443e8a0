#include "engine/core/World.h"

#include "engine/core/Journal.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

World* gCurrent = nullptr;

// Depth first, parents before their children.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) CollectSubtree(child->GetGameObject(), out);
}

}  // namespace

class World::SubtreeWalk {
public:
    enum class Members {
        // Every descendant whose own active flag is set all the way up: the objects that become
        // active or inactive with the root. Level by level.
        kActive,
        // All of them, depth first.
        kAll,
    };
    // `root` and its descendants as `members` says, parents first.
    SubtreeWalk(World& world, GameObject& root, Members members) : world_(world), begin_(world.walkStack_.size()) {
        std::vector<GameObject*>& stack = world.walkStack_;
        if (members == Members::kAll) {
            CollectSubtree(root, stack);
        } else {
            stack.push_back(&root);
            for (std::size_t i = begin_; i < stack.size(); ++i)
                for (Transform* child : stack[i]->GetTransform().Children())
                    if (child->GetGameObject().ActiveSelf()) stack.push_back(&child->GetGameObject());
        }
        end_ = stack.size();
    }
    ~SubtreeWalk() { world_.walkStack_.resize(begin_); }
    SubtreeWalk(const SubtreeWalk&) = delete;
    SubtreeWalk& operator=(const SubtreeWalk&) = delete;

    std::size_t Size() const { return end_ - begin_; }
    // Read by place each time: a walk started by a hook may have moved the stack.
    GameObject& operator[](std::size_t i) const { return *world_.walkStack_[begin_ + i]; }

private:
    World& world_;
    std::size_t begin_;
    std::size_t end_;
};

World::World(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SteadyClock>()),
      activeScene_(std::make_unique<Scene>("")),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad")),
      previous_(gCurrent) {
    time_.startReal = time_.lastReal = clock_->Now();
    gCurrent = this;
    // Room for a full scene up front, so pooled objects coming and going seldom grow a list.
    constexpr std::size_t kTypicalComponents = 4096;
    liveComponents_.reserve(kTypicalComponents);
    for (OrderedComponents* list : {&starting_, &fixedUpdate_, &update_, &lateUpdate_}) list->Reserve(kTypicalComponents);
    constexpr std::size_t kTypicalDestroys = 256;
    for (auto* list : {&pendingDestroyObjects_, &destroyingObjects_}) list->reserve(kTypicalDestroys);
    for (auto* list : {&pendingDestroyComponents_, &destroyingComponents_}) list->reserve(kTypicalDestroys);
    // Room for several large prefabs' trees, one walk inside another.
    walkStack_.reserve(256);
}

World::~World() {
    // Objects go first, with their disable and destroy hooks, while services still exist.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->GetTransform().Parent()) roots.push_back(o.get());
    for (GameObject* root : roots) DestroyNow(*root);
    ProcessDestroys();
    objects_.clear();
    templates_.clear();
    serviceSlots_.clear();
    deactivationWatchers_.clear();
    destructionWatchers_.clear();
    services_.clear();
    gCurrent = previous_;
}

World& World::Current() {
    assert(gCurrent && "no engine world exists");
    return *gCurrent;
}

bool World::HasCurrent() { return gCurrent != nullptr; }

GameObject& World::NewObject(std::string name, bool isTemplate) {
    ++createdObjects_;
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& go = *object;
    go.world_ = this;
    go.scene_ = isTemplate ? nullptr : activeScene_.get();
    go.activeInHierarchy_ = !isTemplate;
    (isTemplate ? templates_ : objects_).push_back(std::move(object));
    auto transform = std::make_unique<Transform>();
    go.transform_ = transform.get();
    go.AttachComponent(std::move(transform));
    return go;
}

void World::RegisterComponent(Component& component) {
    component.state_.liveIndex = liveComponents_.size();
    component.state_.serial = nextSerial_++;
    liveComponents_.push_back(&component);
    for (auto& index : typeIndexes_)
        if (index && index->matches(component)) index->list.Insert(component, component.state_.serial);
}

void World::AddWatcher(std::vector<WorldService*>& watchers, const WorldService& added) {
    // In the order of the services, as a walk over all of them would tell them.
    std::vector<WorldService*> ordered;
    for (auto& [type, service] : services_)
        if (service.get() == &added || std::find(watchers.begin(), watchers.end(), service.get()) != watchers.end())
            ordered.push_back(service.get());
    watchers.swap(ordered);
}

void World::Watch(Component& c) { c.state_.watched = true; }

inline void World::TellDeactivated(Component& c) {
    if (c.state_.watched) TellWatchers(c);
}

void World::TellWatchers(Component& c) {
    for (std::size_t k = 0; k < deactivationWatchers_.size(); ++k) deactivationWatchers_[k]->OnComponentDeactivated(c);
}

void World::TellDestroyed(Component& c) {
    for (std::size_t k = 0; k < destructionWatchers_.size(); ++k) destructionWatchers_[k]->OnComponentDestroyed(c);
}

std::size_t detail::NextTypeSlot() {
    static std::size_t next = 0;
    return next++;
}

OrderedComponents& World::TypeList(std::size_t slot, bool (*matches)(const Component&)) {
    if (slot >= typeIndexes_.size()) typeIndexes_.resize(slot + 1);
    auto& index = typeIndexes_[slot];
    if (!index) {
        index = std::make_unique<TypeIndex>();
        index->matches = matches;
        for (Component* c : liveComponents_)
            if (c && matches(*c)) index->list.Insert(*c, c->state_.serial);
    }
    return index->list;
}

// Most components that come and go with a pooled object have started and have no frame hook, so
// they have no list to join or leave: that much is told inline, the lists' work is not.
inline void World::JoinPhases(Component& c) {
    if (!c.state_.started || (c.attachedHooks_ & Component::kFrameHooks)) JoinPhaseLists(c);
}

inline void World::LeavePhases(Component& c) {
    if (!c.state_.started || (c.attachedHooks_ & Component::kFrameHooks)) LeavePhaseLists(c);
}

void World::JoinPhaseLists(Component& c) {
    Component::Lifecycle& s = c.state_;
    const std::uint64_t serial = s.serial;
    if (!s.started) starting_.Insert(c, serial, s.startingPlace);
    // The hooks of its type, read when it was attached.
    const unsigned hooks = c.attachedHooks_;
    if (hooks & Component::kFixedUpdateHook) fixedUpdate_.Insert(c, serial, s.fixedUpdatePlace);
    if (hooks & Component::kUpdateHook) update_.Insert(c, serial, s.updatePlace);
    if (hooks & Component::kLateUpdateHook) lateUpdate_.Insert(c, serial, s.lateUpdatePlace);
}

void World::LeavePhaseLists(Component& c) {
    // The lists JoinPhases put it in: a started component has left the waiting list already.
    Component::Lifecycle& s = c.state_;
    const std::uint64_t serial = s.serial;
    if (!s.started) starting_.Remove(serial, s.startingPlace);
    const unsigned hooks = c.attachedHooks_;
    if (hooks & Component::kFixedUpdateHook) fixedUpdate_.Remove(serial, s.fixedUpdatePlace);
    if (hooks & Component::kUpdateHook) update_.Remove(serial, s.updatePlace);
    if (hooks & Component::kLateUpdateHook) lateUpdate_.Remove(serial, s.lateUpdatePlace);
}

void World::CallEnable(Component& c) {
    if (c.state_.destroyPending) return;
    if (!c.state_.awoken) {
        c.state_.awoken = true;
        c.Awake();
    }
    if (c.enabled_ && !c.state_.enabledCalled && c.gameObject_->ActiveInHierarchy()) {
        c.state_.enabledCalled = true;
        JoinPhases(c);
        if (c.attachedHooks_ & Component::kEnableHook) c.OnEnable();
    }
}

void World::CallDisable(Component& c) {
    if (c.state_.enabledCalled) {
        c.state_.enabledCalled = false;
        LeavePhases(c);
        if (c.attachedHooks_ & Component::kDisableHook) c.OnDisable();
    }
}

void World::BecameActive(GameObject& root) {
    if (loading_ > 0) return;
    const SubtreeWalk subtree(*this, root, SubtreeWalk::Members::kActive);
    for (std::size_t n = 0; n < subtree.Size(); ++n) {
        GameObject& go = subtree[n];
        // A hook may have deactivated the object meanwhile; then the rest waits for the next activation.
        for (std::size_t i = 0; i < go.components_.size() && go.ActiveInHierarchy(); ++i) CallEnable(*go.components_[i]);
    }
}

void World::BecameInactive(GameObject& root) {
    const SubtreeWalk subtree(*this, root, SubtreeWalk::Members::kActive);
    for (std::size_t n = 0; n < subtree.Size(); ++n) {
        GameObject& go = subtree[n];
        for (std::size_t i = 0; i < go.components_.size(); ++i) {
            Component& c = *go.components_[i];
            CallDisable(c);
            TellDeactivated(c);
        }
    }
}

bool World::ConsumeFixedStep() {
    if (time_.fixedAccumulator + 1e-9 < TimeState::kFixedDeltaTime) return false;
    time_.fixedAccumulator -= TimeState::kFixedDeltaTime;
    return true;
}

void World::BeginFrame() { time_.BeginFrame(*clock_); }

// Component::IsActiveAndEnabled, inline for the phase walks.
bool World::Runs(const Component& c) {
    return c.state_.started && c.enabled_ && c.gameObject_ && c.gameObject_->ActiveInHierarchy();
}

// Each phase walks the components enabled at its start whose type has its hook, in creation
// order; components made during the phase wait for the next frame.
void World::FixedUpdate() {
    fixedUpdate_.Walk(nextSerial_, [](Component& c) {
        if (Runs(c)) c.FixedUpdate();
    });
}

void World::StartAndUpdate() {
    // Components created by a Start are started in the same pass.
    starting_.Walk(std::uint64_t(-1), [this](Component& c) {
        if (!c.state_.started && !c.state_.destroyPending && c.IsActiveAndEnabled()) {
            c.state_.started = true;
            starting_.Remove(c.state_.serial, c.state_.startingPlace);
            c.Start();
        }
    });
    update_.Walk(nextSerial_, [](Component& c) {
        if (Runs(c)) c.Update();
    });
}

void World::LateUpdate() {
    lateUpdate_.Walk(nextSerial_, [](Component& c) {
        if (Runs(c)) c.LateUpdate();
    });
}

void World::DestroyComponentNow(Component& c) {
    if (c.gameObject_->ActiveInHierarchy()) CallDisable(c);
    TellDeactivated(c);
    if (c.state_.awoken) c.OnDestroy();
    TellDestroyed(c);
    ForgetLive(c);
}

void World::ForgetLive(Component& c) {
    if (c.state_.liveIndex == Component::kNotLive) return;
    LeavePhases(c);
    for (auto& index : typeIndexes_)
        if (index) index->list.Remove(c.state_.serial);
    liveComponents_[c.state_.liveIndex] = nullptr;
    c.state_.liveIndex = Component::kNotLive;
    liveHasHoles_ = true;
}

void World::DestroyNow(GameObject& object) {
    if (object.removed_) return;
    if (object.ActiveInHierarchy()) BecameInactive(object);
    const SubtreeWalk subtree(*this, object, SubtreeWalk::Members::kAll);
    // Children go before their parents, as their hooks may still look upwards.
    for (std::size_t n = subtree.Size(); n-- > 0;) {
        GameObject* go = &subtree[n];
        go->destroyPending_ = true;
        // By index: a destroy hook may add components to its own object; they go with it, disabled first.
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            c->state_.destroyPending = true;
            ++go->componentsVersion_;
            CallDisable(*c);
            TellDeactivated(*c);
            if (c->state_.awoken) c->OnDestroy();
            TellDestroyed(*c);
            ForgetLive(*c);
        }
        go->removed_ = true;
        go->activeInHierarchy_ = false;
        objectsRemoved_ = true;
    }
    if (Transform* parent = object.GetTransform().parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.GetTransform()), siblings.end());
        object.GetTransform().parent_ = nullptr;
    }
}

void World::ProcessDestroys() {
    // Destroy hooks may destroy more; keep going until nothing is pending.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        // Swapped with the lists of the last pass, so both keep their capacity.
        std::vector<Component*>& components = destroyingComponents_;
        components.clear();
        components.swap(pendingDestroyComponents_);
        for (Component* c : components) {
            if (c->gameObject_->removed_) continue;
            DestroyComponentNow(*c);
            GameObject& owner = *c->gameObject_;
            // Out of the contact list while `c` is still alive: erasing it from its object frees it.
            if (c->attachedHooks_ & Component::kTriggerHooks) std::erase(owner.contactHandlers_, c);
            owner.components_.erase(std::find_if(owner.components_.begin(), owner.components_.end(),
                                                 [c](auto& p) { return p.get() == c; }));
            ++owner.componentsVersion_;
        }
        std::vector<GameObject*>& objects = destroyingObjects_;
        objects.clear();
        objects.swap(pendingDestroyObjects_);
        for (GameObject* go : objects) DestroyNow(*go);
    }
    if (objectsRemoved_) std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->removed_; });
    objectsRemoved_ = false;
    if (liveHasHoles_) {
        std::erase(liveComponents_, nullptr);
        for (std::size_t i = 0; i < liveComponents_.size(); ++i) liveComponents_[i]->state_.liveIndex = i;
        liveHasHoles_ = false;
    }
    for (OrderedComponents* list : {&starting_, &fixedUpdate_, &update_, &lateUpdate_}) list->Compact();
    for (auto& index : typeIndexes_)
        if (index) index->list.Compact();
}

void World::EndOfFrame() {
    ProcessDestroys();
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(name);
    }
}

void World::DestroyTemplate(GameObject& root) {
    if (!root.IsTemplate()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    if (Transform* parent = root.GetTransform().parent_) std::erase(parent->children_, &root.GetTransform());
    std::erase_if(templates_, [&subtree](const std::unique_ptr<GameObject>& t) {
        return std::find(subtree.begin(), subtree.end(), t.get()) != subtree.end();
    });
}

void World::SetSceneRecursive(GameObject& object, Scene* scene) {
    object.scene_ = scene;
    for (Transform* child : object.GetTransform().Children()) SetSceneRecursive(child->GetGameObject(), scene);
}

void World::RegisterScene(std::string name, SceneBuilder builder) { sceneBuilders_[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return sceneBuilders_.find(name) != sceneBuilders_.end(); }

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : sceneBuilders_) names.push_back(name);
    return names;
}

bool World::RequestSceneLoad(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("unknown scene \"" + std::string(name) + "\"");
        return false;
    }
    pendingScene_ = std::string(name);
    return true;
}

bool World::LoadSceneNow(std::string_view name) {
    auto builder = sceneBuilders_.find(name);
    if (builder == sceneBuilders_.end()) {
        Log::Error("unknown scene \"" + std::string(name) + "\"");
        return false;
    }
    // Destroy hooks may make objects (an effect left behind); those belong to the scene going away
    // too, so unloading repeats until none is left, within a bound against hooks that always spawn.
    constexpr int kUnloadPasses = 8;
    std::vector<GameObject*> roots;
    for (int pass = 0;; ++pass) {
        roots.clear();
        for (auto& o : objects_)
            if (!o->removed_ && o->scene_ == activeScene_.get() && !o->GetTransform().Parent()) roots.push_back(o.get());
        if (roots.empty() || pass == kUnloadPasses) break;
        for (GameObject* root : roots) DestroyNow(*root);
        ProcessDestroys();
    }
    activeScene_ = std::make_unique<Scene>(std::string(name));
    if (!roots.empty()) {
        Log::Error(std::to_string(roots.size()) + " objects made by destroy hooks while a scene unloaded stay in \"" +
                   std::string(name) + "\"");
        for (GameObject* root : roots) SetSceneRecursive(*root, activeScene_.get());
    }
    // The builder's objects wake up together once all of them exist, so they can find each other.
    ++loading_;
    const bool built = builder->second();
    --loading_;
    roots = activeScene_->RootObjects();
    for (GameObject* root : roots)
        if (!root->removed_ && root->ActiveInHierarchy()) BecameActive(*root);
    if (!built) Log::Error("scene \"" + std::string(name) + "\" failed to build");
    Journal::Event("scene", {{"name", name}, {"built", built}});
    return built;
}

}  // namespace engine
