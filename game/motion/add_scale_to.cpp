/*
 * Sets a first scale, waits out the delay in a routine, then hands over to a tween; disabling ends
 * both.
 */
#include "game/motion/add_scale_to.hpp"

#include "engine/core/game_object.hpp"

namespace gameplay::utils {

void AddScaleTo::OnEnable() {
    if (!target) target = &transform();
    // Without visibleOnStart the target has zero size until the delay is over.
    target->SetLocalScale(visibleOnStart ? from : engine::Vector3(0));
    _wait = StartRoutine(Pop());
}

engine::Routine AddScaleTo::Pop() {
    if (delay > 0) {
        if (unscaledTime)
            co_await engine::WaitRealtime(delay);
        else
            co_await engine::Wait(delay);
    }
    if (!target) co_return;
    target->SetLocalScale(from);
    _tween = engine::Tween::Scale(*target, to, time)
                 .SetEase(easeing)
                 .SetLoops(loop ? -1 : loopCount, engine::LoopType::Yoyo)
                 .SetUnscaledTime(unscaledTime);
}

void AddScaleTo::OnDisable() {
    StopRoutine(_wait);
    if (_tween.valid()) _tween.Kill();
    // An endless swing can be cut off at any scale, so it is reset; a finite pop keeps the scale
    // it had reached.
    if (loop && target) target->SetLocalScale(from);
}

}  // namespace gameplay::utils
