#pragma once
// Where a tap on a UI element lands: the centre of the element, in viewport units, when the UI
// raycast there reaches the element (or one of its children). An inactive element, one that takes
// no touches or one covered by another gives none, with the reason. Script clicks and the AI player
// both tap through here, so neither can press what a person could not.
#include <optional>
#include <string>

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
}

namespace app {

std::optional<engine::Vector2> LocateTap(engine::GameObject& target, std::string& why);

}  // namespace app
