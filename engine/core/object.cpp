#include "engine/core/object.hpp"

namespace engine {
namespace {
std::uint64_t g_nextId = 1;
}

Object::Object() : _life(std::make_shared<detail::Liveness>()), _id(g_nextId++) {}
Object::~Object() { _life->alive = false; }

}  // namespace engine
