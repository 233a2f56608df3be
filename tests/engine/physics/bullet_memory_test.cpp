// Bullet's blocks come from the engine's pool: every size and alignment Bullet asks for is served
// whole and aligned, and a small block freed is the next one handed out of its size.
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/physics_world.hpp"

namespace {

TEST(BulletMemory, BlocksOfEverySizeAndAlignmentAreWholeAndAligned) {
    engine::PhysicsWorld::Instance();  // the world is what installs the pool
    struct Ask {
        std::size_t size;
        int align;
    };
    // Small pool blocks, the largest a pool block holds, heap blocks, over-aligned ones.
    const Ask asks[] = {{1, 16}, {48, 16}, {200, 16}, {4080, 16}, {4081, 16}, {70000, 16}, {64, 64}, {5000, 128}};
    std::vector<void*> held;
    for (const Ask& a : asks) {
        void* p = btAlignedAlloc(a.size, a.align);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % static_cast<std::uintptr_t>(a.align), 0u) << a.size;
        std::memset(p, 0xab, a.size);  // the whole block is ours (AddressSanitizer would say otherwise)
        held.push_back(p);
    }
    for (void* p : held) btAlignedFree(p);
}

TEST(BulletMemory, AFreedSmallBlockIsHandedOutAgain) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer every block goes to the heap";
#else
    engine::PhysicsWorld::Instance();
    void* a = btAlignedAlloc(96, 16);
    btAlignedFree(a);
    void* b = btAlignedAlloc(90, 16);  // the same size class
    EXPECT_EQ(a, b);
    btAlignedFree(b);
#endif
}

}  // namespace
