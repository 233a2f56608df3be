/*
 * Places a skill object at its start and, for two of the modes, watches or drives its flight.
 * Launch runs once per use, from outside or from Start, and picks the position or throw velocity
 * by mode. FixedUpdate then waits for the floor under a bursting Sky skill, or integrates the arc
 * of a Lob, until _landed stops it. Both modes look for the floor with a ray against kStandMask.
 */
#include "game/skill/skill_launch.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/fighter/player.hpp"
#include "game/skill/skill.hpp"
#include "game/skill/skill_effects.hpp"

namespace gameplay {

using engine::Vector3;

namespace {
constexpr int kStandMask = (1 << PhysicsLayers::kGround) | (1 << PhysicsLayers::kCarrier);
constexpr float kGravity = 30;  // a lob falls faster than a fighter, so that it reads as thrown
constexpr float kMaxLead = 3;

// Sets body and transform alike, because FixedUpdate reads the body's position when there is one,
// while Launch reads the transform.
void Place(Skill& s, Vector3 at) {
    if (engine::Rigidbody* rb = s.rb()) rb->SetPosition(at);
    s.transform().SetPosition(at);
}
}  // namespace

// The target's position if there is one, else a point ahead on the level: an owner at (2, 0, 0)
// facing +x with reach 4 aims at (6, 0, 0). Without an owner the object's own pose is used.
Vector3 SkillLaunch::AimPoint() const {
    Skill* s = skill.get();
    if (s)
        if (engine::Transform* t = s->target.get()) return t->position();
    Player* owner = s ? s->owner() : nullptr;
    Vector3 from = owner ? owner->transform().position() : transform().position();
    Vector3 facing = owner ? owner->facing() : transform().forward();
    return from + engine::Normalized(Vector3(facing.x, 0, facing.z)) * reach;
}

void SkillLaunch::Start() { Launch(); }

void SkillLaunch::Launch() {
    Skill* s = skill.get();
    if (!s) s = skill = GetComponent<Skill>();
    if (!s || _placed) return;
    // Keeps the later call from Start from placing or throwing the skill again.
    _placed = true;
    Player* owner = s->owner();
    switch (mode) {
        case Mode::Sky: {
            Place(*s, AimPoint() + Vector3(0, height, 0));
            // Straight down; a look rotation needs a reference other than up.
            s->transform().SetRotation(engine::LookRotation(engine::vec3::down, engine::vec3::forward));
            if (burst) s->damageable = false;
            break;
        }
        case Mode::Behind: {
            if (!owner) break;
            const Vector3 f = engine::Normalized(Vector3(owner->facing().x, 0, owner->facing().z));
            // Facing (0, 0, 1) gives right (1, 0, 0), so the default offset lands 0.8 units behind
            // the user.
            const Vector3 right(f.z, 0, -f.x);
            Place(*s, owner->transform().position() + right * offset.x + engine::vec3::up * offset.y + f * offset.z);
            break;
        }
        case Mode::Lob: {
            const Vector3 from = s->transform().position();
            // The lower bound keeps the division by t below finite for a zero or negative
            // flightTime.
            const float t = flightTime > 0.05f ? flightTime : 0.05f;
            // The throw that lands on the aim point after t seconds under kGravity, led by where
            // a moving target is heading (at most kMaxLead units).
            Vector3 aim = AimPoint();
            if (engine::Transform* target = s->target.get())
                if (auto* body = target->gameObject().GetComponent<engine::Rigidbody>()) {
                    Vector3 lead = body->velocity() * t;
                    // A rising target adds no height and a falling one half its drop: falling at 4
                    // for 0.5 seconds leads by -1, not -2.
                    lead.y = std::min(lead.y, 0.0f) * 0.5f;
                    const float m = engine::Magnitude(lead);
                    aim += m > kMaxLead ? lead * (kMaxLead / m) : lead;
                }
            // For an aim point 6 units away at the same height and t = 0.6, this gives 10 across
            // and 9 up; gravity takes back the 5.4 units of climb in that time.
            _velocity = (aim - from) / t + Vector3(0, 0.5f * kGravity * t, 0);
            break;
        }
    }
}

void SkillLaunch::FixedUpdate() {
    Skill* s = skill.get();
    if (_landed || !s || s->isSkillEnded()) return;
    const float dt = engine::Time::fixedDeltaTime();
    if (mode == Mode::Sky) {
        if (!burst || !_placed) return;
        // The skill's own flight carries it down; this only watches for the floor ahead.
        const Vector3 from = s->rb() ? s->rb()->position() : s->transform().position();
        engine::RaycastHit hit;
        // The ray covers one step of flight plus a margin, 0.25 units at speed 10 and a 0.02
        // second step, so the floor is met before the skill passes it.
        if (!engine::Physics::Raycast(from, engine::vec3::down, hit, s->_speed * dt + 0.05f, kStandMask,
                                      engine::QueryTriggerInteraction::Ignore))
            return;
        _landed = true;
        s->_speed = 0;
        Place(*s, hit.point);
        // Launch turned this off for the way down; from here the hit box accepts contacts.
        s->damageable = true;
        SkillEffects::Show(burstEffect, hit.point, engine::kIdentity);
        return;
    }
    if (mode != Mode::Lob) return;
    _velocity.y -= kGravity * dt;
    const Vector3 from = s->rb() ? s->rb()->position() : s->transform().position();
    Vector3 step = _velocity * dt;
    const float length = engine::Magnitude(step);
    engine::RaycastHit hit;
    // Coming down onto a platform or the ground: it stays there.
    if (_velocity.y < 0 && length > 0 &&
        engine::Physics::Raycast(from, step / length, hit, length, kStandMask, engine::QueryTriggerInteraction::Ignore)) {
        // Cut short to end on the hit point. The move below still runs this once; after it _landed
        // ends every later step.
        step = hit.point - from;
        _landed = true;
        _velocity = engine::vec3::zero;
    }
    if (engine::Rigidbody* rb = s->rb()) rb->MovePosition(from + step);
    else s->transform().SetPosition(from + step);
}

}  // namespace gameplay
