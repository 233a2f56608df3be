#pragma once
// Component types as the engine sees them on its hot paths. Every component type that is added
// through AddComponent<T> gets a small dense index the first time it is used, so "is this
// component a T?" is an array look-up (answered once per pair of types by dynamic_cast, then
// remembered) instead of a dynamic_cast with its type-name compares on every GetComponent call.
// A type needs no registration; a component made some other way (index 0) is asked with
// dynamic_cast every time.
//
// Which per-frame passes a type takes part in is worked out at compile time: a type that does not
// override FixedUpdate, Update or LateUpdate is never called for it.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

namespace detail {

// Component types whose "is it a T" answers are kept in ComponentCast's fixed tables; the game
// has a few hundred.
inline constexpr std::uint32_t kCastTableRoom = 512;

// Dense per-type indices, 1, 2, 3... in order of first use.
std::uint32_t NextComponentTypeIndex();
template <class T>
std::uint32_t ComponentTypeIndex() {
    static const std::uint32_t index = NextComponentTypeIndex();
    return index;
}

// The answers "is a component of type index i a T" for one query type T: -1 not asked yet.
struct IsACache {
    std::vector<std::int8_t> answers;
};

// Which passes a component takes part in.
enum PassBits : std::uint8_t { kFixedUpdatePass = 1, kUpdatePass = 2, kLateUpdatePass = 4, kAllPasses = 7 };
// Which physics messages a component type handles: the contact dispatch skips the others.
enum MessageBits : std::uint8_t { kTriggerMessages = 1, kCollisionMessages = 2, kAllMessages = 3 };

}  // namespace detail

// T* for a component, or null. Exact and cheap for components added through AddComponent<T>.
template <class T>
T* ComponentCast(Component* c);
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
