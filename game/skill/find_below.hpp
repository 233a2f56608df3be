#pragma once
// FindBelow: the first component of type T on `at` or below it (inactive objects too) that passes
// `pick`, found by walking the tree rather than gathering a list, so a look-up in the middle of a
// fight allocates nothing.
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace gameplay {

template <class T, class Pick>
T* FindBelow(const engine::Transform& at, const Pick& pick) {
    if (T* t = at.gameObject().GetComponent<T>(); t && pick(*t)) return t;
    for (const engine::Transform* child : at.children())
        if (T* found = FindBelow<T>(*child, pick)) return found;
    return nullptr;
}

}  // namespace gameplay
