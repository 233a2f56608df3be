#include "game/stage/stage_trap_laser_gun_laser.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/fighter/hurt_box.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/stage/stage_settings.hpp"

namespace gameplay {

void Stage_TrapLaserGun_Laser::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

bool Stage_TrapLaserGun_Laser::shown() const { return gameObject().activeSelf(); }

void Stage_TrapLaserGun_Laser::Hide() { gameObject().SetActive(false); }

void Stage_TrapLaserGun_Laser::Shoot(const engine::Vector3& position, const engine::Vector3& forward, float damage,
                                     float impactPoints) {
    const engine::Vector3 dir = engine::Normalized(forward);
    // The bolt is hidden between shots, so placing its transform places its body when it is shown.
    transform().SetPositionAndRotation(position, engine::LookRotation(engine::SqrMagnitude(dir) > 0 ? dir : engine::vec3::up,
                                                                      engine::vec3::back));
    lifeTimes = 3;
    dmg = damage;
    impact = impactPoints;
    gameObject().SetActive(true);
    if (rb) rb->SetPosition(position);
}

void Stage_TrapLaserGun_Laser::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    if (rb) rb->MovePosition(rb->position() + transform().forward() * speed * dt);
    lifeTimes -= dt;
    if (lifeTimes < 0) Hide();
}

void Stage_TrapLaserGun_Laser::OnTriggerEnter(engine::Collider& other) {
    if (!shown()) return;
    if (auto* hurtBox = other.gameObject().GetComponent<HurtBox>()) {
        const engine::Vector2 r = engine::Random::insideUnitCircle();
        const float league = static_cast<float>(StageSettings::DamageLeague());
        hurtBox->GotDamage(engine::Vector3(r.x, r.y, 0), dmg * league, impact * league, false, -1);
        Hide();
        return;
    }
    // A fighter is reached only through its hurt box, which wraps its body: meeting the body, its
    // attack area or another volume first must not swallow the bolt harmlessly. The ground, the
    // platforms and solid props stop it.
    if (other.isTrigger()) return;
    const int layer = other.gameObject().layer();
    if (layer == PhysicsLayers::kPlayer || layer == PhysicsLayers::kDashing) return;
    Hide();
}

}  // namespace gameplay
