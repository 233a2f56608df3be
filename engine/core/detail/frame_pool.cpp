#include "engine/core/detail/frame_pool.hpp"

#include <algorithm>
#include <cstdlib>

namespace engine::detail {
namespace {
struct FreeBlock {
    FreeBlock* next;
};
constexpr std::size_t kClasses = FramePool::kMax / FramePool::kStep;
// New blocks are cut from slabs this big, so that a block the pool has never had before (a first
// routine frame of its size, a Bullet array grown past its old peak) costs no trip to the heap as
// long as the newest slab has room.
constexpr std::size_t kSlab = 256 * 1024;

// Never destroyed: frames may be returned while statics are torn down at exit.
FreeBlock* g_free[kClasses] = {};
std::size_t g_freeCount[kClasses] = {};
std::byte* g_slab = nullptr;  // the unused rest of the newest slab
std::size_t g_slabLeft = 0;

std::size_t ClassOf(std::size_t n) { return (n + FramePool::kStep - 1) / FramePool::kStep - 1; }

void Push(void* p, std::size_t k) {
    auto* b = static_cast<FreeBlock*>(p);
    b->next = g_free[k];
    g_free[k] = b;
    ++g_freeCount[k];
}

void NewSlab(std::size_t atLeast) {
    // What the old slab still has goes to the free lists as the biggest blocks it holds.
    while (g_slabLeft >= FramePool::kStep) {
        const std::size_t k = std::min(g_slabLeft / FramePool::kStep, kClasses) - 1;
        Push(g_slab, k);
        g_slab += (k + 1) * FramePool::kStep;
        g_slabLeft -= (k + 1) * FramePool::kStep;
    }
    const std::size_t size = std::max(kSlab, atLeast);
    g_slab = static_cast<std::byte*>(::operator new(size));
    g_slabLeft = size;
}

void* Cut(std::size_t k) {
    const std::size_t bytes = (k + 1) * FramePool::kStep;
    if (g_slabLeft < bytes) NewSlab(bytes);
    void* p = g_slab;
    g_slab += bytes;
    g_slabLeft -= bytes;
    return p;
}
}  // namespace

// Under AddressSanitizer every block goes to the heap, so a frame used after its routine ended is
// still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

void* FramePool::Allocate(std::size_t n) {
    if (n == 0) n = 1;
    if (!kPooling || n > kMax) return ::operator new(n);
    const std::size_t k = ClassOf(n);
    if (FreeBlock* b = g_free[k]) {
        g_free[k] = b->next;
        --g_freeCount[k];
        return b;
    }
    return Cut(k);
}

void FramePool::Free(void* p, std::size_t n) noexcept {
    if (!p) return;
    if (n == 0) n = 1;
    if (!kPooling || n > kMax) {
        ::operator delete(p);
        return;
    }
    Push(p, ClassOf(n));
}

void FramePool::Reserve(std::size_t n, std::size_t count) {
    if (!kPooling || n > kMax) return;
    if (n == 0) n = 1;
    const std::size_t k = ClassOf(n);
    while (g_freeCount[k] < count) Push(Cut(k), k);
}

std::size_t FramePool::FreeBlocks(std::size_t n) {
    if (!kPooling || n > kMax) return 0;
    return g_freeCount[ClassOf(n == 0 ? 1 : n)];
}

void FramePool::KeepSpare(std::size_t bytes) {
    if (kPooling && g_slabLeft < bytes) NewSlab(bytes);
}

std::size_t FramePool::SpareBytes() { return g_slabLeft; }

}  // namespace engine::detail
