// A list of components in creation order that members join and leave while it is being walked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The world keeps one per frame phase (the components whose hook may run) and one per looked-up
// type. Entries are ordered by the components' creation serials; a component that leaves leaves a
// hole that keeps its serial, so it comes back to the same place, and holes go at Compact.
class OrderedComponents {
public:
    void Reserve(std::size_t count) { entries_.reserve(count); }
    void Insert(Component& c, std::uint64_t serial);
    void Remove(std::uint64_t serial);
    // The same, with the member's last known place in the list: looked at first, and kept up to
    // date. A place that has moved since (entries made or dropped before it) is searched for as usual.
    void Insert(Component& c, std::uint64_t serial, std::uint32_t& place);
    void Remove(std::uint64_t serial, std::uint32_t& place);
    // Drops the holes once they outnumber the members; never during a walk. Until then a member
    // that comes back (a pooled object) takes its hole again instead of moving the entries behind it.
    void Compact();

    // Calls `fn` on the members with a serial below `bound` (those that existed when the walk began,
    // for a bound taken then), in order, including those that join ahead of the walk while it runs.
    template <class Fn>
    void Walk(std::uint64_t bound, Fn&& fn) {
        for (cursor_ = 0; cursor_ < entries_.size() && entries_[cursor_].serial < bound; ++cursor_)
            if (Component* c = entries_[cursor_].component) fn(*c);
        cursor_ = kIdle;
    }
    // The members and holes (null), in creation order; for reading between walks.
    struct Entry {
        Component* component;
        std::uint64_t serial;
    };
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    static constexpr std::size_t kIdle = static_cast<std::size_t>(-1);
    std::size_t Find(std::uint64_t serial) const;
    std::size_t Find(std::uint64_t serial, std::uint32_t place) const {
        return place < entries_.size() && entries_[place].serial == serial ? place : Find(serial);
    }
    void InsertAt(std::size_t at, Component& c, std::uint64_t serial);
    void RemoveAt(std::size_t at, std::uint64_t serial);

    std::vector<Entry> entries_;
    std::size_t cursor_ = kIdle;
    std::size_t holes_ = 0;
};

}  // namespace engine
