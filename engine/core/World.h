// The world: every live object, the active scene, time, the per-world services and the phases of a frame.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/OrderedComponents.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// Per-world state of an engine module (physics, sequences, input, tweens), told about objects going away.
class WorldService {
public:
    virtual ~WorldService() = default;
    // A watched component (see World::Watch) left the active hierarchy or is about to be destroyed.
    virtual void OnComponentDeactivated(Component&) {}
    // Any component is being destroyed, once its destroy hooks have run.
    virtual void OnComponentDestroyed(Component&) {}
};

namespace detail {
// The service type overrides a component hook; the world tells each hook to such services only.
template <class T>
constexpr bool kWatchesDeactivation =
    !std::is_same_v<decltype(&T::OnComponentDeactivated), void (WorldService::*)(Component&)>;
template <class T>
constexpr bool kWatchesDestruction =
    !std::is_same_v<decltype(&T::OnComponentDestroyed), void (WorldService::*)(Component&)>;

std::size_t NextTypeSlot();
// A small number per looked-up type, for the world's per-type lists.
template <class T>
std::size_t TypeSlotOf() {
    static const std::size_t slot = NextTypeSlot();
    return slot;
}
}  // namespace detail

class World {
public:
    // Becomes the current world until destroyed; the clock defaults to the steady system clock.
    explicit World(std::unique_ptr<Clock> clock = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    TimeState& GetTime() { return time_; }
    const Clock& GetClock() const { return *clock_; }
    Scene& ActiveScene() { return *activeScene_; }
    Scene& PersistentScene() { return *persistentScene_; }

    // Every live scene component in creation order; entries of components destroyed this frame are null.
    const std::vector<Component*>& LiveComponents() const { return liveComponents_; }
    // Every live scene component of type T (a class or an interface), in creation order, inactive
    // ones included; built at the first lookup and kept up to date from then on. Read it between
    // hooks only: a component made meanwhile may move its entries.
    template <class T>
    const OrderedComponents& ComponentsOfType() {
        return TypeList(detail::TypeSlotOf<T>(),
                        [](const Component& c) { return ComponentCast<const T>(&c) != nullptr; });
    }
    // Game objects made in this world so far, templates and copies included; tells frames that
    // grew the scene (a pool filling up, a level setting up) from steady ones.
    std::uint64_t CreatedObjectCount() const { return createdObjects_; }
    // Scene objects in creation order (templates excluded).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    // Looked up by a per-type number: frames ask for services many times over. Made at the first
    // lookup; a service that reaches other parts of its world takes the world in its constructor.
    template <class T>
    T& Service() {
        const std::size_t slot = detail::TypeSlotOf<T>();
        if (slot < serviceSlots_.size() && serviceSlots_[slot]) return static_cast<T&>(*serviceSlots_[slot]);
        auto it = services_.find(typeid(T));
        if (it == services_.end()) {
            it = services_.emplace(typeid(T), MakeService<T>()).first;
            if constexpr (detail::kWatchesDeactivation<T>) AddWatcher(deactivationWatchers_, *it->second);
            if constexpr (detail::kWatchesDestruction<T>) AddWatcher(destructionWatchers_, *it->second);
        }
        if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1);
        serviceSlots_[slot] = it->second.get();
        return static_cast<T&>(*it->second);
    }

    // Marks a component whose deactivation a service wants to hear of (it keeps something for it):
    // OnComponentDeactivated is told about marked components alone, from then on for good.
    static void Watch(Component& c);

    // The phases of a frame, in the order the frame loop calls them.
    void BeginFrame();
    // True while a fixed step of scaled time is due; consumes it.
    bool ConsumeFixedStep();
    void FixedUpdate();
    void StartAndUpdate();
    void LateUpdate();
    // Deferred destroys, then a pending scene load.
    void EndOfFrame();

    // Deletes a template and its children at once; templates never woke, so no hook runs.
    // For loaders that give up on a half-built template. Handles to it read as none afterwards.
    void DestroyTemplate(GameObject& root);

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;
    bool RequestSceneLoad(std::string_view name);
    // Loads at once; for start-up, before the first frame.
    bool LoadSceneNow(std::string_view name);
    bool HasPendingSceneLoad() const { return !pendingScene_.empty(); }
    bool IsLoadingScene() const { return loading_ > 0; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(GameObject&);

    // The objects of a subtree, collected before any hook runs, at the top of the world's walk
    // stack; a hook may start another walk meanwhile, which stacks its own above and takes it off.
    class SubtreeWalk;

    GameObject& NewObject(std::string name, bool isTemplate);
    void RegisterComponent(Component& component);
    void BecameActive(GameObject& root);
    void BecameInactive(GameObject& root);
    void CallEnable(Component& c);
    void CallDisable(Component& c);
    // The phase lists and the list of components waiting to start follow OnEnable and OnDisable.
    // Started, enabled and on an active object: its phase hooks run.
    static bool Runs(const Component& c);
    void JoinPhases(Component& c);
    void LeavePhases(Component& c);
    void JoinPhaseLists(Component& c);
    void LeavePhaseLists(Component& c);
    // Tells the watchers that a component went inactive, or that it is being destroyed.
    void TellDeactivated(Component& c);
    void TellWatchers(Component& c);
    void TellDestroyed(Component& c);
    OrderedComponents& TypeList(std::size_t slot, bool (*matches)(const Component&));
    void AddWatcher(std::vector<WorldService*>& watchers, const WorldService& service);
    template <class T>
    std::unique_ptr<T> MakeService() {
        if constexpr (std::is_constructible_v<T, World&>) return std::make_unique<T>(*this);
        else return std::make_unique<T>();
    }
    void DestroyNow(GameObject& object);
    void ForgetLive(Component& c);
    void DestroyComponentNow(Component& component);
    void ProcessDestroys();
    void SetSceneRecursive(GameObject& object, Scene* scene);

    std::unique_ptr<Clock> clock_;
    TimeState time_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<Component*> liveComponents_;
    bool liveHasHoles_ = false;
    // Some object was torn down since the list of objects was last swept.
    bool objectsRemoved_ = false;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t createdObjects_ = 0;
    // Enabled components not started yet, and those of each phase whose type has the hook.
    OrderedComponents starting_;
    OrderedComponents fixedUpdate_;
    OrderedComponents update_;
    OrderedComponents lateUpdate_;
    struct TypeIndex {
        bool (*matches)(const Component&) = nullptr;
        OrderedComponents list;
    };
    // By type slot; slots of types never looked up in this world stay empty.
    std::vector<std::unique_ptr<TypeIndex>> typeIndexes_;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::vector<GameObject*> destroyingObjects_;
    std::vector<Component*> destroyingComponents_;
    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
    std::string pendingScene_;
    // While a scene is being built, objects and components wait to wake until it is complete.
    int loading_ = 0;
    std::map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::vector<WorldService*> serviceSlots_;
    // The services with each component hook, in the order of services_.
    std::vector<WorldService*> deactivationWatchers_;
    std::vector<WorldService*> destructionWatchers_;
    // Subtrees being walked, the innermost on top (see SubtreeWalk).
    std::vector<GameObject*> walkStack_;
    World* previous_ = nullptr;
};

}  // namespace engine
