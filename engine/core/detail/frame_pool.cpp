#include "engine/core/detail/frame_pool.hpp"

#include <cstdlib>

namespace engine::detail {
namespace {
struct FreeBlock {
    FreeBlock* next;
};
constexpr std::size_t kClasses = FramePool::kMax / FramePool::kStep;
// Never destroyed: frames may be returned while statics are torn down at exit.
FreeBlock* g_free[kClasses] = {};
std::size_t g_freeCount[kClasses] = {};

std::size_t ClassOf(std::size_t n) { return (n + FramePool::kStep - 1) / FramePool::kStep - 1; }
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
    return ::operator new((k + 1) * kStep);
}

void FramePool::Free(void* p, std::size_t n) noexcept {
    if (!p) return;
    if (n == 0) n = 1;
    if (!kPooling || n > kMax) {
        ::operator delete(p);
        return;
    }
    const std::size_t k = ClassOf(n);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = g_free[k];
    g_free[k] = b;
    ++g_freeCount[k];
}

void FramePool::Reserve(std::size_t n, std::size_t count) {
    if (!kPooling || n > kMax) return;
    if (n == 0) n = 1;
    const std::size_t k = ClassOf(n);
    while (g_freeCount[k] < count) Free(::operator new((k + 1) * kStep), n);
}

std::size_t FramePool::FreeBlocks(std::size_t n) {
    if (!kPooling || n > kMax) return 0;
    return g_freeCount[ClassOf(n == 0 ? 1 : n)];
}

}  // namespace engine::detail
