/*
 * Blows gusts of sideways wind in a loop that starts when the component is enabled and first waits
 * for the battle. The Gusts routine draws each gust's direction, strength and length and raises
 * _blowing; while it is up, Update scrolls and fades the streaks and FixedUpdate pushes the
 * fighters. Without a battle the picture still plays but nobody is pushed.
 */
#include "game/stage/stage_env_wind.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer_component.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_state.hpp"
#include "game/stage/stage_battle.hpp"

namespace gameplay {

void Stage_EnvWind::ShowPicture(bool shown) {
    if (_windPlane) _windPlane->SetEnabled(shown);
}

void Stage_EnvWind::OnEnable() {
    ShowPicture(false);
    StartRoutine(Gusts());
}

engine::Routine Stage_EnvWind::Gusts() {
    co_await WaitForBattle();
    for (;;) {
        _blowing = false;
        ShowPicture(false);
        co_await engine::Wait(engine::Random::Range(minWindDelay, maxWindDelay));

        const engine::Vector3 direction = engine::Random::value() < 0.5f ? engine::vec3::left : engine::vec3::right;
        windDir = direction * engine::Random::Range(minWindStr, maxWindStr);
        _windDuration = engine::Random::Range(minWindTime, maxWindTime);
        ShowPicture(true);
        // Starts from clear so that Update can fade the streaks in and no colour is left over from
        // the last gust.
        if (_windPlane) _windPlane->material().SetColor(engine::Vector4(0, 0, 0, 0));
        _scrollingDir = engine::Vector2(windDir.x * windScrolingSpd < 0 ? -1.0f : 1.0f, windDir.y);
        _blowing = true;
        co_await engine::Wait(_windDuration);
        _blowing = false;
    }
}

void Stage_EnvWind::Update() {
    if (!_blowing) return;
    const float dt = engine::Time::deltaTime();
    _windDuration -= dt;
    if (!_windPlane) return;
    engine::Material& mat = _windPlane->material();
    mat.SetMainTextureOffset(mat.mainTextureOffset() + _scrollingDir * dt);
    // The streaks fade in at the start of a gust and out during its last second.
    const engine::Vector4 color = mat.color();
    // Capped at 1 so a frame longer than 0.2 s lands on the target colour instead of overshooting
    // it; at 0.02 s a step covers a tenth of the way.
    const float step = std::min(1.0f, 5 * dt);
    if (_windDuration > 1) {
        if (color.w < 0.7f) mat.SetColor(color + (engine::Vector4(1) - color) * step);
    } else if (color.w > 0.1f) {
        mat.SetColor(color + (engine::Vector4(0) - color) * step);
    }
}

void Stage_EnvWind::FixedUpdate() {
    if (!_blowing) return;
    IStageBattle* battle = IStageBattle::Current();
    if (!battle) return;
    for (int i = 0, n = battle->playerCount(); i < n; ++i) {
        Player* fighter = battle->GetPlayer(i);
        if (!fighter || !fighter->gameObject().activeInHierarchy()) continue;
        PlayerState& state = fighter->state();
        if (state.isGod) continue;
        engine::Rigidbody* body = fighter->rb();
        if (!body) continue;
        if (body->IsSleeping()) body->WakeUp();
        // A weight of zero or less counts as 1, which avoids dividing by zero; a wind of 6 on a
        // weight of 2 gives 3.
        const float weight = state.weight_mult > 0 ? state.weight_mult : 1.0f;
        body->AddForce(windDir / weight, engine::ForceMode::Acceleration);
    }
}

}  // namespace gameplay
