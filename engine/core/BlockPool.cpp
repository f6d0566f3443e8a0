#include "engine/core/BlockPool.h"

#include <new>

namespace engine::detail {
namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;
constexpr std::size_t kBatch = 32;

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
    // A batch at a time, so a size in steady use stops growing after its first few requests;
    // through operator new, so allocation counters see the pool grow.
    const std::size_t blockSize = (c + 1) * kStep;
    auto* chunk = static_cast<unsigned char*>(::operator new(blockSize * kBatch));
    for (std::size_t i = kBatch - 1; i > 0; --i) {
        auto* spare = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
        spare->next = gFree[c];
        gFree[c] = spare;
    }
    return chunk;
}

void PoolFree(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    // Blocks of a batch go back to the lists one by one; the batch's memory stays with the pool.
    auto* free = static_cast<FreeBlock*>(block);
    free->next = gFree[c];
    gFree[c] = free;
}

}  // namespace engine::detail
