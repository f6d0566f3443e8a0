// Base of every scene component: the lifecycle hooks the world calls, in the usual engine order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;
class Sequence;

struct SequenceTag;
using SequenceHandle = Handle<SequenceTag>;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    // The world of this component's object (see GameObject::GetWorld); only once it is attached.
    World& GetWorld() const;
    Transform& GetTransform() const { return *transform_; }
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;

    bool Enabled() const { return enabled_; }
    // Runs OnEnable or OnDisable when the object is active in its hierarchy.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyPending() const { return state_.destroyPending; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Starts a timed sequence owned by this component and runs it at once up to its first wait.
    // It stops when this object is deactivated or destroyed. Returns no handle when the object is inactive.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // The frame phases, trigger reports and activation hooks a type overrides: the world walks only
    // those components in each phase and calls OnEnable and OnDisable only where they do something,
    // and the physics reports a contact only to them. ENGINE_COMPONENT fills it in; a type without
    // it takes part in everything.
    enum PhaseHook : unsigned {
        kFixedUpdateHook = 1,
        kUpdateHook = 2,
        kLateUpdateHook = 4,
        kTriggerEnterHook = 8,
        kTriggerStayHook = 16,
        kTriggerExitHook = 32,
        kEnableHook = 64,
        kDisableHook = 128,
    };
    static constexpr unsigned kFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;
    static constexpr unsigned kTriggerHooks = kTriggerEnterHook | kTriggerStayHook | kTriggerExitHook;
    static constexpr unsigned kAllHooks = 255;
    virtual unsigned PhaseHooks() const { return kAllHooks; }
    // PhaseHooks as it was when the component was attached to its object.
    unsigned AttachedHooks() const { return attachedHooks_; }

    // Bits a type reports so that lookups walking many objects skip the objects without it; an object
    // keeps the union of the bits of every component it was given (see GameObject::ComponentKinds).
    virtual std::uint32_t ObjectKinds() const { return 0; }

    virtual const char* TypeName() const = 0;
    // A new component of the same type with this one's data fields (those its Reflect lists) and
    // enabled flag; every other member keeps the value a new component starts with, so no runtime
    // state (listeners, caches, handles into the original's tree) leaks into a copy. A type that
    // wants a runtime member copied says so in `void CopyRuntimeFrom(const T& original)`, which
    // runs after the fields. The copy belongs to no object yet.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Lists the fields that data files set and that copies remap.
    virtual void Reflect(FieldVisitor&) {}

    // Trigger contacts, delivered after each physics step to both objects' components.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

protected:
    Component() = default;
    // Copies the fields and the enabled flag, never the lifecycle state.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    // What Clone does once the copy exists: the enabled flag and the data fields.
    static void CopyInto(const Component& from, Component& to);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class SequenceRunner;
    friend void Destroy(Component*);

    static constexpr std::size_t kNotLive = static_cast<std::size_t>(-1);
    struct Lifecycle {
        // The flags first: the phase walks read `started` beside the pointers and `enabled_` above.
        bool awoken = false;
        bool started = false;
        // OnEnable has run with no OnDisable since.
        bool enabledCalled = false;
        bool destroyPending = false;
        // Some service keeps something for it (a sequence it owns, say) and hears when it goes
        // inactive; see World::Watch. Most components never are, and the world skips the others.
        bool watched = false;
        // Index in the world's list of live components.
        std::size_t liveIndex = kNotLive;
        // Order of creation in the world; the world's component lists are sorted by it.
        std::uint64_t serial = 0;
        // Last known places in the world's list of components waiting to start and in its phase lists.
        std::uint32_t startingPlace = 0, fixedUpdatePlace = 0, updatePlace = 0, lateUpdatePlace = 0;
    };

    // What a phase walk reads of each component (the flags, the object, then the lifecycle flags)
    // lies within its first 48 bytes: the two flags fill the space left at the end of Object.
    bool enabled_ = true;
    std::uint8_t attachedHooks_ = kAllHooks;
    GameObject* gameObject_ = nullptr;
    // The object's transform, read on every move: kept here so that reaching it takes one load.
    Transform* transform_ = nullptr;
    Lifecycle state_;
};

// Runs T::CopyRuntimeFrom where a type declares one (see Component::Clone).
template <class T>
void CopyRuntimeMembers(T& copy, const T& original) {
    if constexpr (requires { copy.CopyRuntimeFrom(original); }) copy.CopyRuntimeFrom(original);
}

namespace detail {
// The hooks a type overrides, from the types of its hooks' member pointers: one that is not
// Component's own declaration is the type's override (or a base's between it and Component).
template <class FixedUpdate, class Update, class LateUpdate, class Enter, class Stay, class Exit, class Enable,
          class Disable>
constexpr unsigned OverriddenHooks() {
    using Phase = void (Component::*)();
    using Trigger = void (Component::*)(Collider2D&);
    return (std::is_same_v<FixedUpdate, Phase> ? 0u : Component::kFixedUpdateHook) |
           (std::is_same_v<Update, Phase> ? 0u : Component::kUpdateHook) |
           (std::is_same_v<LateUpdate, Phase> ? 0u : Component::kLateUpdateHook) |
           (std::is_same_v<Enter, Trigger> ? 0u : Component::kTriggerEnterHook) |
           (std::is_same_v<Stay, Trigger> ? 0u : Component::kTriggerStayHook) |
           (std::is_same_v<Exit, Trigger> ? 0u : Component::kTriggerExitHook) |
           (std::is_same_v<Enable, Phase> ? 0u : Component::kEnableHook) |
           (std::is_same_v<Disable, Phase> ? 0u : Component::kDisableHook);
}
}  // namespace detail

// Declares a component type's name, copy and phase hooks; put it first in the class body (it leaves
// `public:`). A hook that the type or a base between it and Component declares counts as overridden.
#define ENGINE_COMPONENT(T)                                                                  \
public:                                                                                      \
    static constexpr const char* kTypeName = #T;                                             \
    const char* TypeName() const override { return #T; }                                     \
    std::unique_ptr<::engine::Component> Clone() const override {                            \
        auto copy = std::make_unique<T>();                                                   \
        ::engine::Component::CopyInto(*this, *copy);                                         \
        ::engine::CopyRuntimeMembers(*copy, *this);                                          \
        return copy;                                                                         \
    }                                                                                        \
    unsigned PhaseHooks() const override {                                                   \
        return ::engine::detail::OverriddenHooks<decltype(&T::FixedUpdate), decltype(&T::Update), \
                                                 decltype(&T::LateUpdate), decltype(&T::OnTriggerEnter2D), \
                                                 decltype(&T::OnTriggerStay2D), decltype(&T::OnTriggerExit2D), \
                                                 decltype(&T::OnEnable), decltype(&T::OnDisable)>();            \
    }

}  // namespace engine
