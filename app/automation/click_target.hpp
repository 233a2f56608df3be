#pragma once
// Where a scripted click on a UI element lands, shared by the script player and the page's test
// driver in the browser build.
#include <optional>
#include <string>

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
}

namespace app {

// The centre of the element in viewport units (y up), if nothing else covers it there; otherwise
// none, with `why` saying what is wrong.
std::optional<engine::Vector2> LocateForClick(engine::GameObject& target, std::string& why);

}  // namespace app
