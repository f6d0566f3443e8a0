// Counts a program's heap allocations between Start and Stop; include it in one source file only, as it replaces the global operator new.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocation_counter {

inline bool gCounting = false;
inline long gCount = 0;

inline void Start() {
    gCount = 0;
    gCounting = true;
}
// The allocations since Start.
inline long Stop() {
    gCounting = false;
    return gCount;
}

}  // namespace allocation_counter

// The replacement pair is malloc and free underneath; the compiler cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (allocation_counter::gCounting) ++allocation_counter::gCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
