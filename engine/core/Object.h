// Base of every engine object, with its unique id, and Ref<T>: a generational handle that reads as none once the object is gone.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
public:
    virtual ~Object();

    // Engine-wide unique identity, never reused within a run.
    int GetInstanceID() const { return id_; }

protected:
    Object();
    // A copy is a new object: it gets its own id and handle slot.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }

private:
    friend class RefBase;
    std::uint32_t slot_;
    std::uint32_t generation_;
    int id_;
};

// The untyped part of a handle. Slots live in one table per process; a slot's generation
// changes when its object is deleted, so stale handles resolve to none.
class RefBase {
public:
    RefBase() = default;
    // Inline: handles are made in every contact and lookup.
    explicit RefBase(const Object* object) {
        if (!object) return;
        slot_ = object->slot_;
        generation_ = object->generation_;
    }

    Object* GetObject() const {
        if (slot_ == kNoSlot) return nullptr;
        const Slot& slot = slots_[slot_];
        return slot.generation == generation_ ? slot.object : nullptr;
    }
    bool IsNone() const { return GetObject() == nullptr; }
    void Reset() { slot_ = kNoSlot; generation_ = 0; }
    bool operator==(const RefBase& other) const { return GetObject() == other.GetObject(); }

    // How many slots the table holds; for tests and memory benchmarks.
    static std::size_t SlotCount();

protected:
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::uint32_t slot_ = kNoSlot;
    std::uint32_t generation_ = 0;

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // Read inline by every handle; made before any object (constant initialisation) and so gone after them.
    static constinit inline std::vector<Slot> slots_;

    static void Acquire(Object& object);
    static void Release(Object& object);
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object) {}
    Ref(T& object) : RefBase(&object) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : RefBase(other.Get()) {}

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The object that a reference of this type would hold for `object`: the object itself,
    // or for component types the matching component on a game object. Used by loaders and copies.
    static Object* Adapt(Object* object);
};

}  // namespace engine
