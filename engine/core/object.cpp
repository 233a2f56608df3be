#include "engine/core/object.hpp"

#include <mutex>

#include "engine/core/detail/frame_pool.hpp"

namespace engine {
namespace {
std::uint64_t g_nextId = 1;
}

namespace {
// Liveness blocks are recycled too, but under a lock of their own: the last reference to one may
// be let go on another thread.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;  // every block to the heap, so a use after free is still caught
#else
constexpr bool kPooling = true;
#endif
constexpr std::size_t kLivenessBlock = 32;  // room for the shared block around a Liveness
struct FreeBlock {
    FreeBlock* next;
};
std::mutex g_livenessLock;
FreeBlock* g_livenessFree = nullptr;  // never given back: blocks may return while statics go

template <class T>
struct LivenessAllocator {
    using value_type = T;
    LivenessAllocator() = default;
    template <class U>
    LivenessAllocator(const LivenessAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (!kPooling || bytes > kLivenessBlock) return static_cast<T*>(::operator new(bytes));
        {
            std::lock_guard lock(g_livenessLock);
            if (FreeBlock* b = g_livenessFree) {
                g_livenessFree = b->next;
                return reinterpret_cast<T*>(b);
            }
        }
        return static_cast<T*>(::operator new(kLivenessBlock));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (!kPooling || n * sizeof(T) > kLivenessBlock) {
            ::operator delete(p);
            return;
        }
        auto* b = reinterpret_cast<FreeBlock*>(p);
        std::lock_guard lock(g_livenessLock);
        b->next = g_livenessFree;
        g_livenessFree = b;
    }
    template <class U>
    bool operator==(const LivenessAllocator<U>&) const noexcept {
        return true;
    }
};
}  // namespace

Object::Object() : _life(std::allocate_shared<detail::Liveness>(LivenessAllocator<detail::Liveness>())), _id(g_nextId++) {}

void* Object::operator new(std::size_t n) { return detail::FramePool::Allocate(n); }
void Object::operator delete(void* p, std::size_t n) noexcept { detail::FramePool::Free(p, n); }
Object::~Object() { _life->alive = false; }

}  // namespace engine
