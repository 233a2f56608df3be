#pragma once
// The lobby's world: a camera framing a small walled stage (so the fighter can dash about and
// never fall off), its light and sky, and the spots where the fighter and the dummy stand.
#include "engine/core/math.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

struct LobbyStage {
    // Where the stage's top face is, and where the fighter and the dummy stand on it.
    static constexpr float kGroundY = 0;
    static constexpr float kHalfWidth = 2.6f;
    static constexpr float kWallX = 2.2f;
    static constexpr float kCeilingY = 4.6f;
    static inline const engine::Vector3 kFighterSpot{-1.1f, 0.05f, 0};
    static inline const engine::Vector3 kDummySpot{0.8f, 0, 0};

    // The camera, the light and sky, the stage block and its invisible walls and ceiling.
    static engine::GameObject& Build();
};

}  // namespace gameplay
