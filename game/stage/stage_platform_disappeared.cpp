/*
 * Runs a platform through an endless loop of standing, blinking and being gone: Start finds the
 * slab and its collider, then Cycle waits for the battle and switches the two through Show.
 */
#include "game/stage/stage_platform_disappeared.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/stage/stage_battle.hpp"
#include "game/stage/stage_platform.hpp"

namespace gameplay {

void Stage_PlatformDisappeared::Start() {
    gameObject().SetName("platform_disappear");
    if (auto* platform = GetComponent<StagePlatform>()) {
        _model = platform->model();
        _collider = platform->boxCollider();
    }
    if (!_collider) _collider = GetComponent<engine::BoxCollider>();
    StartRoutine(Cycle());
}

void Stage_PlatformDisappeared::Show(bool visible, bool solid) {
    if (_model) _model->gameObject().SetActive(visible);
    if (_collider) _collider->SetEnabled(solid);
}

engine::Routine Stage_PlatformDisappeared::Cycle() {
    co_await WaitForBattle();
    _moving = true;
    visTimes = engine::Random::Range(3.0f, 5.0f);
    disTimes = engine::Random::Range(3.0f, 5.0f);
    for (;;) {
        Show(true, true);
        co_await engine::Wait(visTimes);
        // The blinking is the warning: the slab flickers every other frame for about two seconds
        // while it still holds the fighters up.
        float t = 0;
        // Time is added once per pass but a pass lasts two frames, so at a steady 60 frames a
        // second t reaches 1 after about 60 passes, or 120 frames.
        do {
            t += engine::Time::deltaTime();
            if (_model) _model->gameObject().SetActive(!_model->gameObject().activeSelf());
            co_await engine::NextFrame();
            co_await engine::NextFrame();
        } while (t < 1);
        // The flicker can end with the slab shown or hidden, so both states are set outright here.
        Show(false, false);
        co_await engine::Wait(disTimes);
    }
}

}  // namespace gameplay
