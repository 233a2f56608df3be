/*
 * Switches a fighter's effects on and off in answer to the Player's events. Start hides the
 * attached effects, caches the dash particles, subscribes the handlers and makes one hidden copy
 * each of the hit, strong hit and landing bursts. The attached effects stay on from a start event
 * to its end event, whereas the bursts are moved and replayed for hits and landings. OnDestroy
 * undoes the subscriptions and destroys the copies.
 */
#include "game/fighter/player_effect.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/time.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_state.hpp"

namespace gameplay {

namespace {
// Returns null for an empty or unknown path, so a fighter without that template simply shows no
// burst.
engine::GameObject* HiddenCopy(const std::string& path) {
    if (path.empty() || !engine::Prefabs::Has(path)) return nullptr;
    engine::GameObject* g = engine::Instantiate(path);
    if (g) g->SetActive(false);
    return g;
}

void Restart(engine::GameObject* g) {
    if (!g) return;
    g->SetActive(true);
    if (auto* ps = g->GetComponent<engine::ParticleSystem>()) {
        // Drops what is left of the last burst, as one copy is reused and hits can follow quickly.
        ps->Clear();
        ps->Play();
    }
}

}  // namespace

void PlayerEffect::Start() {
    // A second run would subscribe the handlers again and replace the copies.
    if (_started) return;
    _started = true;
    if (!_player) _player = GetComponent<Player>();
    Player* p = _player.get();
    if (!p) {
        engine::Log::Warning("No Player Component");
        return;
    }
    if (auto* dash = _dashEffect.get()) {
        dash->SetActive(false);
        // Found once: a dash starts them all several times a second in a battle.
        for (auto* ps : dash->GetComponentsInChildren<engine::ParticleSystem>(true)) _dashParticles.emplace_back(ps);
    }
    if (auto* smoke = _smokeTrail.get()) smoke->Stop();
    if (auto* charging = _attackCharging.get()) charging->SetActive(false);
    p->event_AimingStart.Add(this, &PlayerEffect::OnAimingStart);
    p->event_AimingEnd.Add(this, &PlayerEffect::OnAimingEnd);
    p->event_DashStart.Add(this, &PlayerEffect::OnDashStart);
    p->event_DashEnd.Add(this, &PlayerEffect::OnDashEnd);
    p->event_AttackHitTarget.Add(this, &PlayerEffect::OnAttackHit);
    p->event_KnockStart.Add(this, &PlayerEffect::OnKnockStart);
    p->event_KnockEnd.Add(this, &PlayerEffect::OnKnockEnd);
    p->event_OnOut.Add(this, &PlayerEffect::StopAll);
    p->event_EnterGround.Add(this, &PlayerEffect::EnterGround);
    _hit = HiddenCopy(_attackHit);
    _hitMore = HiddenCopy(_attackHitMore);
    _landing = HiddenCopy(_enterGround);
}

void PlayerEffect::OnDestroy() {
    // Skipped when the player went first, but the copies below are destroyed in either case.
    if (Player* p = _player.get()) {
        p->event_AimingStart.RemoveAll(this);
        p->event_AimingEnd.RemoveAll(this);
        p->event_DashStart.RemoveAll(this);
        p->event_DashEnd.RemoveAll(this);
        p->event_AttackHitTarget.RemoveAll(this);
        p->event_KnockStart.RemoveAll(this);
        p->event_KnockEnd.RemoveAll(this);
        p->event_OnOut.RemoveAll(this);
        p->event_EnterGround.RemoveAll(this);
    }
    // The bursts live in the scene, not under the fighter; they go with it.
    engine::Destroy(_hit.get());
    engine::Destroy(_hitMore.get());
    engine::Destroy(_landing.get());
}

void PlayerEffect::SetColor(engine::Vector4 color) {
    if (auto* dash = _dashEffect.get()) {
        // Searched anew instead of read from _dashParticles, which is empty until Start has run.
        for (auto* ps : dash->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->startColor = color;
        for (auto* sr : dash->GetComponentsInChildren<engine::SpriteRenderer>(true)) sr->color = color;
    }
    if (auto* smoke = _smokeTrail.get()) smoke->startColor = color;
}

void PlayerEffect::OnAimingStart() {
    if (auto* g = _attackCharging.get()) g->SetActive(true);
}
void PlayerEffect::OnAimingEnd() {
    if (auto* g = _attackCharging.get()) g->SetActive(false);
}
void PlayerEffect::OnDashStart() {
    if (auto* g = _dashEffect.get()) {
        g->SetActive(true);
        for (auto& ps : _dashParticles)
            if (auto* sys = ps.get()) sys->Play(false);
    }
}
void PlayerEffect::OnDashEnd() {
    if (auto* g = _dashEffect.get()) g->SetActive(false);
}
void PlayerEffect::OnKnockStart() {
    if (auto* smoke = _smokeTrail.get()) smoke->Play();
    // A strong hit throws the fighter with its streak behind it, as fast as a dash and as plain.
    if (Player* p = _player.get(); p && p->lastHitStrong()) OnDashStart();
}
void PlayerEffect::OnKnockEnd() {
    if (auto* smoke = _smokeTrail.get()) smoke->Stop();
    // A dash begun during the knock uses the same streak, so it is left on until OnDashEnd.
    if (Player* p = _player.get(); p && p->lastHitStrong() && !p->IsDashing()) OnDashEnd();
}

void PlayerEffect::StopAll() {
    if (auto* g = _attackCharging.get()) g->SetActive(false);
    if (auto* g = _dashEffect.get()) g->SetActive(false);
    if (auto* smoke = _smokeTrail.get()) smoke->Stop();
}

void PlayerEffect::EnterGround(engine::Vector3 position) {
    if (auto* g = _landing.get()) {
        g->transform().SetPosition(position);
        Restart(g);
    }
}

void PlayerEffect::OnAttackHit(engine::Vector3 targetPosition) {
    Player* p = _player.get();
    if (!p) return;
    const PlayerState& s = p->state();
    engine::GameObject* g = nullptr;
    // Above 0.8 the strong burst plays at its own size; at exactly 0.8 the normal one does.
    if (s.exChargTimes > 0.8f) {
        g = _hitMore.get();
    } else {
        g = _hit.get();
        // Set on every normal burst, or the size 2 of a critical would stay on the shared copy for
        // the next plain hit.
        if (g) g->transform().SetLocalScale(engine::Vector3(s.attackInfo.isCritical ? 2.0f : 1.0f));
    }
    if (!g) return;
    Restart(g);
    engine::Vector3 dir = s.attackDirection();
    // A direction near zero can't be normalised, so the copy keeps its last rotation.
    if (engine::SqrMagnitude(dir) > 1e-10f) g->transform().SetRotation(engine::LookRotation(engine::Normalized(dir)));
    g->transform().SetPosition(targetPosition);
}

engine::Routine PlayerEffect::StopTime() {
    float previous = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.5f);
    // Measured in real time, since game time is slowed here: 0.2 s real are 0.1 s of game time at
    // half speed.
    co_await engine::WaitRealtime(_stopTime);
    engine::Time::SetTimeScale(previous);
}

}  // namespace gameplay
