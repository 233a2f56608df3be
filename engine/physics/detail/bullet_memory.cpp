#include "engine/physics/detail/bullet_memory.hpp"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/core/detail/frame_pool.hpp"

namespace engine::detail {
namespace {

// Every block starts with this, just before the address Bullet gets, so a free (which names only
// the address) knows where the block came from.
struct alignas(16) Header {
    std::size_t size;       // of the whole block
    std::uint32_t align;    // 0: a pool block; otherwise the alignment of a heap block
    std::uint32_t offset;   // from the block's start to the address handed out
};
static_assert(sizeof(Header) == 16);

void* Allocate(size_t size, int alignment) {
    const std::size_t align = static_cast<std::size_t>(std::max(alignment, 1));
    // Pool blocks are as aligned as the heap's own (16 bytes on the platforms we ship).
    if (__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= alignof(Header) && align <= alignof(Header) &&
        size + sizeof(Header) <= FramePool::kMax) {
        const std::size_t total = size + sizeof(Header);
        auto* h = static_cast<Header*>(FramePool::Allocate(total));
        *h = Header{total, 0, sizeof(Header)};
        return h + 1;
    }
    // Big or over-aligned: the heap, with room in front for the header.
    const std::size_t a = std::max(align, alignof(Header));
    const std::size_t front = (sizeof(Header) + a - 1) / a * a;
    auto* base = static_cast<std::byte*>(::operator new(size + front, std::align_val_t(a)));
    auto* h = reinterpret_cast<Header*>(base + front) - 1;
    *h = Header{size + front, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(front)};
    return base + front;
}

void* AllocatePlain(size_t size) { return Allocate(size, 16); }

void Free(void* p) {
    if (!p) return;
    Header* h = static_cast<Header*>(p) - 1;
    const Header header = *h;
    std::byte* base = static_cast<std::byte*>(p) - header.offset;
    if (header.align == 0)
        FramePool::Free(base, header.size);
    else
        ::operator delete(base, std::align_val_t(header.align));
}

// Before any Bullet object exists.
[[maybe_unused]] const bool g_installed = (BulletMemory::Install(), true);

}  // namespace

void BulletMemory::Install() {
    static bool done = false;
    if (done) return;
    done = true;
    btAlignedAllocSetCustomAligned(&Allocate, &Free);
    btAlignedAllocSetCustom(&AllocatePlain, &Free);
}

void BulletMemory::Reserve(std::size_t size, std::size_t count) { FramePool::Reserve(size + sizeof(Header), count); }

}  // namespace engine::detail
