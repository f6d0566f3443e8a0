// Generational handles and the slot pool behind them, with one list of entries per owner.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Names an entry of a HandlePool: its slot and the generation the slot had when the entry was made.
// Generations are unique in the process, so a handle never finds a later entry in the same slot,
// nor an entry of another pool (a handle kept past its world finds nothing in the next one).
// `Tag` keeps the handles of different pools apart.
template <class Tag>
struct Handle {
    std::uint32_t slot = 0;
    // 0 for a handle that never named an entry.
    std::uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    bool operator==(const Handle&) const = default;
};

namespace detail {

std::uint32_t NextHandleGeneration();

// Owner pointer to the first slot of its list: open addressing with linear probing, so a steady
// set of owners adds and removes entries without allocating.
class OwnerIndex {
public:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    std::uint32_t Find(const void* owner) const;
    // Sets the list head of `owner`; kNone removes the owner.
    void Set(const void* owner, std::uint32_t head);
    std::size_t Size() const { return size_; }

private:
    struct Bucket {
        const void* owner = nullptr;
        std::uint32_t head = kNone;
    };
    std::size_t BucketOf(const void* owner) const;
    void Grow();
    void Erase(std::size_t bucket);

    std::vector<Bucket> buckets_;
    std::size_t size_ = 0;
};

}  // namespace detail

// Values in reusable slots, named by generational handles, each with an optional owner. The
// entries of one owner form a list, so finding them all costs their number, not the pool's size.
// Slots are reused: pointers from Get are valid until the next Add.
template <class Tag, class T>
class HandlePool {
public:
    using HandleType = engine::Handle<Tag>;

    // `owner` may be null (an entry of no one); it is only compared, never read.
    HandleType Add(const void* owner, T value) {
        std::uint32_t slot;
        if (freeHead_ != kNone) {
            slot = freeHead_;
            freeHead_ = slots_[slot].next;
        } else {
            slot = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[slot];
        s.value = std::move(value);
        s.generation = detail::NextHandleGeneration();
        Link(slot, owner);
        ++size_;
        return {slot, s.generation};
    }

    T* Get(HandleType h) {
        if (!h || h.slot >= slots_.size() || slots_[h.slot].generation != h.generation) return nullptr;
        return &slots_[h.slot].value;
    }
    const T* Get(HandleType h) const { return const_cast<HandlePool*>(this)->Get(h); }

    // Frees the entry's slot; its value is moved out first, so what it owns is released by the
    // caller after the pool is consistent again (a destructor may add or remove entries).
    T Remove(HandleType h) {
        if (!Get(h)) return T{};
        Slot& s = slots_[h.slot];
        Unlink(h.slot);
        T value = std::move(s.value);
        s.value = T{};
        s.generation = 0;
        s.owner = nullptr;
        s.next = freeHead_;
        freeHead_ = h.slot;
        --size_;
        return value;
    }

    // Moves the entry to the list of another owner (or of no one), as its newest entry.
    void SetOwner(HandleType h, const void* owner) {
        if (!Get(h)) return;
        Unlink(h.slot);
        Link(h.slot, owner);
    }

    // Appends the handles of `owner`'s entries, oldest first.
    void CollectOwned(const void* owner, std::vector<HandleType>& out) const {
        const std::size_t first = out.size();
        for (std::uint32_t i = owners_.Find(owner); i != kNone; i = slots_[i].next)
            out.push_back({i, slots_[i].generation});
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    }
    bool HasOwned(const void* owner) const { return owners_.Find(owner) != kNone; }

    std::size_t Size() const { return size_; }

private:
    static constexpr std::uint32_t kNone = detail::OwnerIndex::kNone;
    struct Slot {
        T value{};
        std::uint32_t generation = 0;
        // Owner list links while used; `next` links the free list otherwise.
        std::uint32_t prev = kNone;
        std::uint32_t next = kNone;
        const void* owner = nullptr;
    };

    // Newest first: an owner's head is its latest entry.
    void Link(std::uint32_t slot, const void* owner) {
        Slot& s = slots_[slot];
        s.owner = owner;
        s.prev = kNone;
        s.next = kNone;
        if (!owner) return;
        const std::uint32_t head = owners_.Find(owner);
        s.next = head;
        if (head != kNone) slots_[head].prev = slot;
        owners_.Set(owner, slot);
    }

    void Unlink(std::uint32_t slot) {
        Slot& s = slots_[slot];
        if (!s.owner) return;
        if (s.prev != kNone) slots_[s.prev].next = s.next;
        else owners_.Set(s.owner, s.next);
        if (s.next != kNone) slots_[s.next].prev = s.prev;
    }

    std::vector<Slot> slots_;
    std::uint32_t freeHead_ = kNone;
    std::size_t size_ = 0;
    detail::OwnerIndex owners_;
};

}  // namespace engine
