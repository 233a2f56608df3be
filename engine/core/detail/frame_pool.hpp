#pragma once
// FramePool: recycled memory blocks for the small things the engine makes and drops all the time
// on the main thread (routine frames, routine handles' shared state, Bullet's blocks, the engine's
// busy lists), so a routine started once a decision costs no trip to the heap. Blocks are kept in
// free lists by size class (64-byte steps up to 4 KiB) and new ones are cut from big slabs; bigger
// requests go to the heap as usual. Main thread only, like everything that starts routines.
#include <cstddef>
#include <new>
#include <vector>

namespace engine::detail {

class FramePool {
public:
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kMax = 4096;

    static void* Allocate(std::size_t n);
    static void Free(void* p, std::size_t n) noexcept;
    // Makes sure at least `count` free blocks of `n` bytes wait in the pool, so that a user whose
    // peak is known (Bullet's tree nodes over a battle) takes none from the heap in the middle of it.
    static void Reserve(std::size_t n, std::size_t count);
    // Free blocks waiting for requests of `n` bytes (0 for requests the pool does not serve).
    static std::size_t FreeBlocks(std::size_t n);
    // Makes sure the newest slab has `bytes` left to cut new blocks from: called when a scene has
    // just been built, the moment that takes memory anyway, so that a fight's new peaks (a routine
    // frame of a size not seen yet, a list grown past its old length) find room made before.
    static void KeepSpare(std::size_t bytes);
    static std::size_t SpareBytes();
};

// An allocator over FramePool, for std::allocate_shared.
template <class T>
struct FramePoolAllocator {
    using value_type = T;
    FramePoolAllocator() = default;
    template <class U>
    FramePoolAllocator(const FramePoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(FramePool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FramePool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const FramePoolAllocator<U>&) const noexcept {
        return true;
    }
};

// A list whose room comes from the pool: for the engine's lists that grow and shrink in the middle
// of a fight (children of a transform, the activation walk's scratch stack), whose old room goes
// back to the pool for the next list that grows.
template <class T>
using PoolVector = std::vector<T, FramePoolAllocator<T>>;

}  // namespace engine::detail
