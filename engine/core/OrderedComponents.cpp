/*
 * Keeps entries sorted by serial so a binary search finds a member's place. Removal only empties
 * an entry, and insertion refills it or adds a new one, moving the walk's cursor if needed.
 * Compact later drops the empty entries.
 */
#include "engine/core/OrderedComponents.h"

#include <algorithm>

namespace engine {

std::size_t OrderedComponents::Find(std::uint64_t serial) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), serial,
                               [](const Entry& e, std::uint64_t s) { return e.serial < s; });
    return static_cast<std::size_t>(it - entries_.begin());
}

void OrderedComponents::Insert(Component& c, std::uint64_t serial) { InsertAt(Find(serial), c, serial); }

void OrderedComponents::Insert(Component& c, std::uint64_t serial, std::uint32_t& place) {
    const std::size_t at = Find(serial, place);
    InsertAt(at, c, serial);
    place = static_cast<std::uint32_t>(at);
}

void OrderedComponents::Remove(std::uint64_t serial) { RemoveAt(Find(serial), serial); }

void OrderedComponents::Remove(std::uint64_t serial, std::uint32_t& place) {
    const std::size_t at = Find(serial, place);
    RemoveAt(at, serial);
    place = static_cast<std::uint32_t>(at);
}

void OrderedComponents::InsertAt(std::size_t at, Component& c, std::uint64_t serial) {
    if (at < entries_.size() && entries_[at].serial == serial) {
        // Only refilling a hole lowers the count; a member already present is just overwritten.
        if (!entries_[at].component) --holes_;
        entries_[at].component = &c;
        return;
    }
    // With the cursor at 3, an insert at 3 pushes the visited entry to 4 and the cursor follows,
    // so it is not visited twice.
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{&c, serial});
    // Joined behind the walk (or at the entry being visited): the walk stays on its entry.
    if (cursor_ != kIdle && at <= cursor_) ++cursor_;
}

void OrderedComponents::RemoveAt(std::size_t at, std::uint64_t serial) {
    // The component check keeps a repeated removal from counting one hole twice.
    if (at < entries_.size() && entries_[at].serial == serial && entries_[at].component) {
        entries_[at].component = nullptr;
        ++holes_;
    }
}

void OrderedComponents::Compact() {
    // Of 10 entries, 5 holes stay and 6 are dropped.
    if (2 * holes_ <= entries_.size() || cursor_ != kIdle) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.component; });
    holes_ = 0;
}

}  // namespace engine
