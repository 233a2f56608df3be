#include "engine/core/object.hpp"

#include "engine/core/frame_pool.hpp"

namespace engine {
namespace {
std::uint64_t g_nextId = 1;
}

// The liveness block stays on the heap: a reference may be let go on another thread.
Object::Object() : _life(std::make_shared<detail::Liveness>()), _id(g_nextId++) {}

void* Object::operator new(std::size_t n) { return detail::FramePool::Allocate(n); }
void Object::operator delete(void* p, std::size_t n) noexcept { detail::FramePool::Free(p, n); }
Object::~Object() { _life->alive = false; }

}  // namespace engine
