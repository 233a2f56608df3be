#include "game/hud/ui_bar_stack.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace gameplay {

namespace {
struct Placed {
    engine::Transform* t;
    engine::Vector3 at;
    float width, height;
};
}  // namespace

void UIBarStack::LateUpdate() {
    // Few fighters: a small fixed buffer, no allocation in a steady battle frame.
    Placed bars[8];
    int n = 0;
    for (engine::Transform* child : transform().children()) {
        if (n == 8) break;
        if (!child->gameObject().activeInHierarchy()) continue;
        auto* rt = child->gameObject().GetComponent<engine::RectTransform>();
        if (!rt) continue;
        const engine::Transform* name = child->Find("Name");
        const float h = rt->sizeDelta().y + (name && name->gameObject().activeSelf() ? nameHeight : 0) + gap;
        bars[n++] = {child, child->localPosition(), rt->sizeDelta().x + gap, h};
    }
    // Lowest first (an insertion sort: eight at most).
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && bars[j].at.y < bars[j - 1].at.y; --j) std::swap(bars[j], bars[j - 1]);
    for (int i = 1; i < n; ++i) {
        // Lifting a bar may bring it onto one already passed: look again until it is clear.
        for (bool moved = true; moved;) {
            moved = false;
            for (int j = 0; j < i; ++j) {
                const bool across = std::fabs(bars[i].at.x - bars[j].at.x) < (bars[i].width + bars[j].width) * 0.5f;
                if (across && bars[i].at.y < bars[j].at.y + bars[j].height && bars[i].at.y + bars[i].height > bars[j].at.y) {
                    bars[i].at.y = bars[j].at.y + bars[j].height;
                    moved = true;
                }
            }
        }
        bars[i].t->SetLocalPosition(bars[i].at);
    }
}

}  // namespace gameplay
