#pragma once
// BulletMemory: Bullet's allocations (broadphase proxies and tree nodes, collision objects, shapes,
// bodies, their arrays) come from the engine's recycled blocks instead of the heap. A trigger that
// a dash switches on and off, or a fighter's body rebuilt by a hit, makes and drops the same few
// small things all battle long: once the pool has warmed up they cost no trip to the heap. Bullet
// itself does the same work in the same order, so what it computes does not change.
//
// Installed before main (and again, harmlessly, by the world), so that every block Bullet frees
// came from here. Main thread only, like the physics world.
#include <cstddef>

namespace engine::detail {

struct BulletMemory {
    static void Install();
    // At least `count` free blocks for Bullet objects of `size` bytes, kept ready in the pool.
    static void Reserve(std::size_t size, std::size_t count);
};

}  // namespace engine::detail
