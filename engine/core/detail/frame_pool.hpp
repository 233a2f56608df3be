#pragma once
// FramePool: recycled memory blocks for the small things the engine makes and drops all the time
// on the main thread (routine frames, routine handles' shared state), so a routine started once a
// decision costs no trip to the heap once the pool has warmed up. Blocks are kept in free lists by
// size class (64-byte steps up to 4 KiB); bigger requests go to the heap as usual. Main thread
// only, like everything that starts routines.
#include <cstddef>
#include <new>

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

}  // namespace engine::detail
