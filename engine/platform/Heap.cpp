#include "engine/platform/Heap.h"

// Any header of the C library says whether it is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    // Setting either threshold also stops glibc from moving them.
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
#endif
}

}  // namespace engine
