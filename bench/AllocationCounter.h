// Counts a program's heap allocations between Start and Stop; include it in one source file only, as it replaces the global operator new.
// Other files of the same program define ALLOCATION_COUNTER_NO_OPERATORS first and get Start and Stop alone.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocation_counter {

inline bool gCounting = false;
inline long gCount = 0;
// Called on each counted allocation (with counting paused), to find where it came from.
inline void (*gOnCount)() = nullptr;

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

#ifndef ALLOCATION_COUNTER_NO_OPERATORS
// The replacement pair is malloc and free underneath; the compiler cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every plain form is replaced, arrays and no-throw ones included (the standard library's temporary
// buffers use the no-throw form): a sanitizer's own versions of the others would count nothing and
// would not match our delete.
inline void* CountedAllocation(std::size_t size) noexcept {
    if (allocation_counter::gCounting) {
        ++allocation_counter::gCount;
        if (allocation_counter::gOnCount) {
            allocation_counter::gCounting = false;
            allocation_counter::gOnCount();
            allocation_counter::gCounting = true;
        }
    }
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
    if (void* p = CountedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif
