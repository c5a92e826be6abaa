/*
 * Checks that a freed large block is handed out again for the next request of its size, whichever
 * thread freed it, and that vectors get the same reuse through their allocator. Both tests compare
 * addresses, so no other request of that size may come in between.
 */
#include "world/block_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace glimmor {
namespace {

TEST(BlockCache, LargeBlockServesTheNextRequestOfItsSizeOnAnyThread) {
    constexpr std::size_t kBytes = 384 * 1024 + 16;
    void* first = block_cache::take(kBytes);
    ASSERT_NE(first, nullptr);
    std::memset(first, 0xAB, kBytes);
    // Freed on another thread, as boards read in parallel are freed on one.
    std::thread([&] { block_cache::give(first, kBytes); }).join();

    void* otherSize = block_cache::take(kBytes + 16);
    EXPECT_NE(otherSize, first);
    void* again = block_cache::take(kBytes);
    EXPECT_EQ(again, first);
    block_cache::give(again, kBytes);
    block_cache::give(otherSize, kBytes + 16);
}

TEST(BlockCache, VectorsUseItThroughTheAllocator) {
    // Outlives the first vector on purpose: it is only compared as an address.
    const void* storage = nullptr;
    {
        std::vector<int, RecyclingAllocator<int>> v(100000, 7);
        storage = v.data();
    }
    std::vector<int, RecyclingAllocator<int>> w(100000, 3);
    EXPECT_EQ(w.data(), storage);
    EXPECT_EQ(w[99999], 3);
}

}  // namespace
}  // namespace glimmor
