#pragma once
// A bubble shield that drains by itself. Nothing in the battle raises it yet; it is ready for an
// input to be wired to it.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"

namespace gameplay {

class PlayerShield : public engine::Component {
public:
    engine::Transform* _shieldSphere = nullptr;
    float m_ShieldHP = 50;
    float m_ShieldTime = 2;
    float m_DamageMultiplier = 1.19f;  // kept for the template; GotDamage uses the constant
    bool IsActive = false;
    engine::Event<> OnShieldBreak;

    bool IsShielding() const { return IsActive && _curShieldHP > 0; }
    float shieldHP() const { return _curShieldHP; }
    bool isShieldBreak() const { return _isShieldBreak; }

    void Active();
    void Inactive();
    void GotDamage(float damage);
    void SetColor(engine::Vector4 color);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override { OnShieldBreak.Clear(); }

private:
    void Show(bool show);
    float _curShieldHP = 0;
    bool _isShieldBreak = false;
};

}  // namespace gameplay
