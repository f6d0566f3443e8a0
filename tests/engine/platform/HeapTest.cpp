// Large blocks keep mappings of their own once asked: a large block freed gives its memory back
// without raising the heap's threshold, so later large blocks are not cut from the heap.
#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/platform/Heap.h"

namespace {

TEST(HeapTest, LargeBlocksStayMappedAfterALargerOneIsFreed) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is not glibc's";
#else
    engine::KeepLargeBlocksMapped();
    // Freed while the threshold may still move, this would lift it above every block below.
    void* larger = std::malloc(std::size_t{4} << 20);
    ASSERT_TRUE(larger);
    static_cast<volatile char*>(larger)[0] = 1;
    std::free(larger);
    for (const std::size_t bytes : {std::size_t{engine::kMappedBlockBytes}, std::size_t{1} << 20}) {
        const std::size_t before = mallinfo2().hblkhd;
        void* block = std::malloc(bytes);
        ASSERT_TRUE(block);
        static_cast<volatile char*>(block)[0] = 1;
        EXPECT_GE(mallinfo2().hblkhd - before, bytes) << bytes << " bytes";
        std::free(block);
    }
#endif
}

}  // namespace
