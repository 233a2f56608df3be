#include "game/motion/add_move.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace gameplay::utils {

void AddMove::OnEnable() {
    if (setStartPosition) transform().SetLocalPosition(startPosition);
    _origPos = transform().localPosition();
    const engine::Vector3 p = transform().localPosition();
    _stPos = move == MoveType::To ? p : p + movePosition;
    _enPos = move == MoveType::To ? p + movePosition : p;
    _move = StartRoutine(Move());
}

void AddMove::OnDisable() {
    StopRoutine(_move);
    transform().SetLocalPosition(_origPos);
}

engine::Routine AddMove::Move() {
    transform().SetLocalPosition(_stPos);
    // The move starts with the next frame, after the delay if there is one.
    if (delay <= 0)
        co_await engine::NextFrame();
    else if (unscaledTime)
        co_await engine::WaitRealtime(delay);
    else
        co_await engine::Wait(delay);
    float t = 0;
    for (;;) {
        if (!loop && t >= time) {
            transform().SetLocalPosition(_enPos);
            co_return;
        }
        t += unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        // The designers' half-cosine ease (with their 3.141); with `loop` it keeps swinging.
        const float k = time > 0 ? engine::Clamp01((1 - std::cos(3.141f * t / time)) / 2) : 1.0f;
        transform().SetLocalPosition(engine::Lerp(_stPos, _enPos, k));
        co_await engine::NextFrame();
    }
}

}  // namespace gameplay::utils
