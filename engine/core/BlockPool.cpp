#include "engine/core/BlockPool.h"

#include <new>

namespace engine::detail {
namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;

struct FreeBlock {
    FreeBlock* next;
};

thread_local FreeBlock* gFree[kClasses] = {};

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

}  // namespace

void* PoolAllocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeBlock* block = gFree[c]) {
        gFree[c] = block->next;
        return block;
    }
    // Through operator new, so allocation counters see the pool grow.
    return ::operator new((c + 1) * kStep);
}

void PoolFree(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = gFree[c];
    gFree[c] = free;
}

}  // namespace engine::detail
