/*
 * Runs a shield whose points drain with time and with hits until it breaks. Active fills them,
 * GotDamage only subtracts, and FixedUpdate drains, tests for the break and scales the sphere.
 */
#include "game/fighter/player_shield.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace gameplay {

void PlayerShield::Awake() {
    IsActive = false;
    _curShieldHP = 0;
    Show(false);
}

void PlayerShield::Show(bool show) {
    if (_shieldSphere) _shieldSphere->gameObject().SetActive(show);
    if (gameObject().activeSelf() != show) gameObject().SetActive(show);
}

void PlayerShield::Active() {
    if (IsActive) return;
    IsActive = true;
    _isShieldBreak = false;
    _curShieldHP = m_ShieldHP;
    Show(true);
    if (_shieldSphere) _shieldSphere->SetLocalScale(engine::Vector3(2));
}

void PlayerShield::Inactive() {
    if (!IsActive) return;
    IsActive = false;
    _curShieldHP = 0;
    Show(false);
}

// A hit of 10 takes 11.9 points; the break is decided in the next FixedUpdate.
void PlayerShield::GotDamage(float damage) { _curShieldHP -= damage * 1.19f; }

void PlayerShield::FixedUpdate() {
    if (!IsActive || _isShieldBreak) return;
    // Without hits a full shield lasts about m_ShieldTime seconds: 50 points over 5 s lose 0.2 per
    // 0.02 s step.
    _curShieldHP -= m_ShieldHP / m_ShieldTime * engine::Time::fixedDeltaTime();
    if (_curShieldHP < 0) {
        _isShieldBreak = true;
        if (_shieldSphere) _shieldSphere->gameObject().SetActive(false);
        if (!OnShieldBreak.empty()) {
            // Listeners still see IsActive true; if one calls Inactive itself, the call below
            // returns at once.
            OnShieldBreak.Raise();
            Inactive();
        }
        return;
    }
    // The scale runs from 2 when full towards 0, so half the points give 1.
    if (_shieldSphere) _shieldSphere->SetLocalScale(engine::Vector3(_curShieldHP / m_ShieldHP * 2));
}

void PlayerShield::SetColor(engine::Vector4 color) {
    if (!_shieldSphere) return;
    if (auto* r = _shieldSphere->gameObject().GetComponent<engine::MeshRenderer>()) r->material().SetColor("_BaseColor", color);
}

}  // namespace gameplay
