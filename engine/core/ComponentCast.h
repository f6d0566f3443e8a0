// A dynamic_cast from a component to any class, remembered per dynamic type: lookups by type run many
// times a frame over the same few component types, and a remembered answer is a table probe.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Component;

namespace detail {

// For one target class: each component type seen, and where the target sits inside it (or that it
// does not). The position of a base within an object is fixed by the object's most derived type,
// so one answer serves every component of that type.
struct CastSlot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool is = false;
};
inline constexpr std::size_t kCastSlots = 128;

template <class T>
inline std::array<CastSlot, kCastSlots> gCastSlots{};

// Where a type's search starts: Fibonacci hashing of its address, whose low bits are all alignment.
inline std::size_t CastHome(const std::type_info* type) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 57);
}

template <class U>
U* CastAnswer(const CastSlot& slot, Component* from) {
    return slot.is ? reinterpret_cast<U*>(reinterpret_cast<char*>(from) + slot.offset) : nullptr;
}

// The rest of the search, past a home slot held by another type, and the first cast of a type.
// Kept out of line so the common case stays a few instructions at each lookup.
template <class U>
[[gnu::noinline]] U* CastBeyondHome(Component* from, const std::type_info* type) {
    auto& slots = gCastSlots<U>;
    std::size_t i = CastHome(type);
    for (std::size_t probes = 0; probes < kCastSlots; ++probes, i = (i + 1) % kCastSlots) {
        CastSlot& slot = slots[i];
        if (slot.type == type) return CastAnswer<U>(slot, from);
        if (!slot.type) {
            U* to = dynamic_cast<U*>(from);
            slot = {type, to ? reinterpret_cast<char*>(to) - reinterpret_cast<char*>(from) : 0, to != nullptr};
            return to;
        }
    }
    // More component types than slots: still right, only slower.
    return dynamic_cast<U*>(from);
}

}  // namespace detail

// dynamic_cast<T*>(c) for a component (T a component type or an interface a component may carry).
template <class T, class C>
inline T* ComponentCast(C* c) {
    using U = std::remove_cv_t<T>;
    if (!c) return nullptr;
    auto* from = const_cast<Component*>(static_cast<const Component*>(c));
    const std::type_info* type = &typeid(*from);
    const detail::CastSlot& home = detail::gCastSlots<U>[detail::CastHome(type)];
    if (home.type == type) [[likely]]
        return detail::CastAnswer<U>(home, from);
    return detail::CastBeyondHome<U>(from, type);
}

}  // namespace engine
