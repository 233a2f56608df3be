/*
 * Turns a UI element into the viewport point a tap should use, after checking that the raycast at
 * its centre really reaches it.
 */
#include "app/automation/tap_target.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace app {

std::optional<engine::Vector2> LocateTap(engine::GameObject& target, std::string& why) {
    auto* rt = target.GetComponent<engine::RectTransform>();
    if (!rt || !target.activeInHierarchy()) {
        why = "it is not an active UI element";
        return std::nullopt;
    }
    rt->Refresh();
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so their mean is the centre.
    engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    engine::GameObject* top = engine::EventSystem::RaycastTop(centre);
    if (!top || !top->transform().IsChildOf(&target.transform())) {
        why = top ? "it is covered by '" + top->name() + "'" : "it does not take touches";
        return std::nullopt;
    }
    // Pixels become fractions of the screen: (270, 480) on 540 by 960 gives (0.5, 0.5).
    return engine::Vector2(centre.x / static_cast<float>(engine::Screen::width()),
                           centre.y / static_cast<float>(engine::Screen::height()));
}

}  // namespace app
