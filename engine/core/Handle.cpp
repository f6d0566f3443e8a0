#include "engine/core/Handle.h"

#include <atomic>
#include <functional>

namespace engine::detail {

std::uint32_t NextHandleGeneration() {
    static std::atomic<std::uint32_t> next{0};
    std::uint32_t g = ++next;
    // After four billion entries the count wraps; 0 stays the handle of nothing.
    if (g == 0) g = ++next;
    return g;
}

std::size_t OwnerIndex::BucketOf(const void* owner) const {
    return std::hash<const void*>{}(owner) * 0x9E3779B97F4A7C15ull >> 7 & (buckets_.size() - 1);
}

std::uint32_t OwnerIndex::Find(const void* owner) const {
    if (buckets_.empty()) return kNone;
    for (std::size_t b = BucketOf(owner);; b = (b + 1) & (buckets_.size() - 1)) {
        if (buckets_[b].owner == owner) return buckets_[b].head;
        if (!buckets_[b].owner) return kNone;
    }
}

void OwnerIndex::Set(const void* owner, std::uint32_t head) {
    if (head == kNone) {
        if (buckets_.empty()) return;
        for (std::size_t b = BucketOf(owner);; b = (b + 1) & (buckets_.size() - 1)) {
            if (buckets_[b].owner == owner) return Erase(b);
            if (!buckets_[b].owner) return;
        }
    }
    // At most half full, so probes stay short and always end at an empty bucket.
    if ((size_ + 1) * 2 > buckets_.size()) Grow();
    for (std::size_t b = BucketOf(owner);; b = (b + 1) & (buckets_.size() - 1)) {
        if (buckets_[b].owner == owner) {
            buckets_[b].head = head;
            return;
        }
        if (!buckets_[b].owner) {
            buckets_[b] = {owner, head};
            ++size_;
            return;
        }
    }
}

void OwnerIndex::Grow() {
    std::vector<Bucket> old(buckets_.empty() ? 16 : buckets_.size() * 2);
    old.swap(buckets_);
    size_ = 0;
    for (const Bucket& b : old)
        if (b.owner) Set(b.owner, b.head);
}

// Backward-shift deletion: later buckets of the same probe run move up, so no tombstones pile up.
void OwnerIndex::Erase(std::size_t bucket) {
    const std::size_t mask = buckets_.size() - 1;
    std::size_t hole = bucket;
    for (std::size_t b = (hole + 1) & mask; buckets_[b].owner; b = (b + 1) & mask) {
        const std::size_t home = BucketOf(buckets_[b].owner);
        // The entry may fill the hole if its home is not in the cyclic range (hole, b].
        if (((b - home) & mask) >= ((b - hole) & mask)) {
            buckets_[hole] = buckets_[b];
            hole = b;
        }
    }
    buckets_[hole] = {};
    --size_;
}

}  // namespace engine::detail
