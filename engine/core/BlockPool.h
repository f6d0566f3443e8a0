// Reused memory blocks for objects made and dropped all the time (sequence frames, tweens), so a steady game allocates nothing for them.
#pragma once

#include <cstddef>

namespace engine::detail {

// Blocks come in steps of 64 bytes up to 4 KiB, made 32 at a time; a freed block waits on its
// size's free list for the next request of that size. Larger requests go to the heap each time.
// Blocks are never handed back to the heap (the memory stays with the pool for the program's
// life). One set of lists per thread.
void* PoolAllocate(std::size_t size);
void PoolFree(void* block, std::size_t size) noexcept;

}  // namespace engine::detail
