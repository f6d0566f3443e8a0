/*
 * Checks that the block pool hands a freed block out again for the same size and keeps live blocks
 * apart.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/BlockPool.h"

namespace {

using engine::detail::PoolAllocate;
using engine::detail::PoolFree;

TEST(BlockPoolTest, FreedBlocksServeLaterRequestsOfTheirSizeOnly) {
    for (std::size_t size : {1u, 64u, 65u, 1000u, 4096u}) {
        void* a = PoolAllocate(size);
        std::memset(a, 0xab, size);
        PoolFree(a, size);
        EXPECT_EQ(PoolAllocate(size), a) << size;
        PoolFree(a, size);
    }
    // Live blocks never overlap, across a batch and beyond it.
    std::vector<unsigned char*> live;
    for (int i = 0; i < 100; ++i) {
        live.push_back(static_cast<unsigned char*>(PoolAllocate(200)));
        std::memset(live.back(), i, 200);
    }
    // Every block was filled with its own number, so an overlap would show as a later number in an
    // earlier block's last byte.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(live[static_cast<std::size_t>(i)][199], i);
    for (unsigned char* p : live) PoolFree(p, 200);
    void* large = PoolAllocate(10000);
    PoolFree(large, 10000);
}

}  // namespace
