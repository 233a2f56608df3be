/*
 * Glides a platform between its starting point and a point 2 units away: Start draws the path and
 * the pace, WaitThenMove lets it go once the battle runs, and FixedUpdate places it from the
 * elapsed time.
 */
#include "game/stage/stage_platform_moving.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/stage/stage_battle.hpp"

namespace gameplay {

void Stage_PlatformMoving::Start() {
    gameObject().SetName("platform_moving");
    _time = engine::Random::Range(2.0f, 4.0f);
    _stPos = transform().localPosition();
    const float u1 = engine::Random::value();
    const float u2 = engine::Random::value();
    const float step = u2 < 0.5f ? 2.0f : -2.0f;
    // The first draw picks the axis and the second the sign: 0.7 and 0.3 give 2 units along x, 0.2
    // and 0.8 give 2 units down.
    _enPos = _stPos + (u1 > 0.5f ? engine::Vector3(step, 0, 0) : engine::Vector3(0, step, 0));
    StartRoutine(WaitThenMove());
}

engine::Routine Stage_PlatformMoving::WaitThenMove() {
    co_await WaitForBattle();
    _moving = true;
}

engine::Vector3 Stage_PlatformMoving::LocalPositionAt(float t) const {
    // 3.141 rather than pi: the designers tuned the platforms' rhythm with this constant.
    const float c = engine::Clamp01((1.0f - std::cos(t / _time * 3.141f)) * 0.5f);
    // With _time at 2, t = 1 gives c near 0.5, t = 2 near 1 and t = 4 near 0 again.
    return _stPos + (_enPos - _stPos) * c;
}

void Stage_PlatformMoving::FixedUpdate() {
    if (!_moving || _time <= 0) return;
    _t += engine::Time::deltaTime();
    const engine::Vector3 local = LocalPositionAt(_t);
    auto* body = GetComponent<engine::Rigidbody>();
    if (body && body->isKinematic()) {
        engine::Transform* parent = transform().parent();
        // The path is kept in the parent's space, so it is turned into a world point for the body.
        body->MovePosition(parent ? parent->TransformPoint(local) : local);
    } else {
        transform().SetLocalPosition(local);
    }
}

}  // namespace gameplay
