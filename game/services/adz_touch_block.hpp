#pragma once
// The overlay laid over the game while a full-screen ad is up, so that no touch reaches the game
// beneath. The object's active flag is the block; the look (a screen-space canvas at sorting order
// 50 with a full-screen black image at alpha 0.2 that catches pointer rays) is built by whoever
// sets `buildVisuals`; nothing does yet, so the overlay has no look and catches no rays.
#include <functional>

#include "engine/core/game_object.hpp"

namespace orvane::adz {

class AdzTouchBlock : public engine::Component {
public:
    static constexpr const char* kObjectName = "adz_touch_block";
    static constexpr int kSortingOrder = 50;
    static constexpr float kColor[4] = {0, 0, 0, 0.2f};

    // Adds the canvas, image and ray caster to a fresh overlay object.
    static inline std::function<void(engine::GameObject&)> buildVisuals;

    // Creates the overlay object (surviving scene changes), inactive.
    static engine::GameObject& Create();

    bool blocking() const { return gameObject().activeInHierarchy(); }
};

}  // namespace orvane::adz
