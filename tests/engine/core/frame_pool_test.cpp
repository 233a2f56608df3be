#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "engine/core/detail/frame_pool.hpp"

using engine::detail::FramePool;

// Reserving tops the pool up to a count and never beyond it, so a world that reserves at every
// scene load keeps one battle's worth of blocks instead of piling up another each time.
TEST(FramePoolTest, ReserveTopsUpToTheCountAndServesThoseBlocks) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "every block goes to the heap under AddressSanitizer";
#else
    constexpr std::size_t kSize = 150;  // the same class as 129..192 bytes
    const std::size_t target = FramePool::FreeBlocks(kSize) + 6;
    FramePool::Reserve(kSize, target);
    EXPECT_EQ(FramePool::FreeBlocks(kSize), target);
    EXPECT_EQ(FramePool::FreeBlocks(190), target);
    FramePool::Reserve(kSize, target - 2);
    EXPECT_EQ(FramePool::FreeBlocks(kSize), target);

    std::vector<void*> taken;
    for (int i = 0; i < 3; ++i) {
        taken.push_back(FramePool::Allocate(kSize));
        std::memset(taken.back(), 0xab, 192);  // the whole block is usable
    }
    EXPECT_EQ(std::set<void*>(taken.begin(), taken.end()).size(), taken.size());
    EXPECT_EQ(FramePool::FreeBlocks(kSize), target - 3);
    FramePool::Reserve(kSize, target);
    EXPECT_EQ(FramePool::FreeBlocks(kSize), target);
    for (void* p : taken) FramePool::Free(p, kSize);
    EXPECT_EQ(FramePool::FreeBlocks(kSize), target + 3);

    // Requests the pool does not serve are left to the heap.
    FramePool::Reserve(FramePool::kMax + 1, 4);
    EXPECT_EQ(FramePool::FreeBlocks(FramePool::kMax + 1), 0u);
#endif
}

// A block the pool has none of is cut from the spare slab, not taken from the heap; when a new
// slab is needed, what the old one had left becomes free blocks instead of being lost.
TEST(FramePoolTest, NewBlocksAreCutFromTheSpareSlab) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "every block goes to the heap under AddressSanitizer";
#else
    constexpr std::size_t kSize = 3000, kBlock = 3008;  // the class of 2945..3008 bytes
    std::vector<void*> taken;
    while (FramePool::FreeBlocks(kSize) > 0) taken.push_back(FramePool::Allocate(kSize));
    FramePool::KeepSpare(4 * kBlock);
    const std::size_t spare = FramePool::SpareBytes();
    ASSERT_GE(spare, 4 * kBlock);
    taken.push_back(FramePool::Allocate(kSize));
    std::memset(taken.back(), 0xcd, kBlock);
    EXPECT_EQ(FramePool::SpareBytes(), spare - kBlock);

    const std::size_t left = FramePool::SpareBytes();
    const std::size_t biggest = FramePool::FreeBlocks(FramePool::kMax);
    FramePool::KeepSpare(left + 1);
    EXPECT_GE(FramePool::SpareBytes(), left + 1);
    EXPECT_EQ(FramePool::FreeBlocks(FramePool::kMax), biggest + left / FramePool::kMax);
    for (void* p : taken) FramePool::Free(p, kSize);
#endif
}
