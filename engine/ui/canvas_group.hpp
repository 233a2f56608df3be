#pragma once
// CanvasGroup: fades and locks a whole subtree. Alphas multiply down the tree; interactable and
// blocksRaycasts are and-ed, unless a group ignores the groups above it.
#include "engine/core/component.hpp"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// The combined group state over an object (its own groups and those above it).
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
class GameObject;
GroupState GroupStateOf(const GameObject& obj);

}  // namespace engine
