/*
 * Assembles a fighter's body and effects from engine primitives and particle systems. Build makes
 * a tree of pivots with meshes hung on them, then stores the joints in a PlayerCharacter and
 * attaches the animator. BuildEffects adds the looping trails and the charging glow as children of
 * the fighter and gives PlayerEffect pointers to them. One-shot effects are passed as template
 * names instead, and RegisterEffectTemplates ties those names to the functions that build the
 * bursts.
 */
#include "game/fighter/stick_figure.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/fighter/player_animation_event.hpp"
#include "game/fighter/player_character.hpp"
#include "game/fighter/player_effect.hpp"
#include "game/fighter/stick_figure_anim.hpp"

namespace gameplay {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;
using engine::Vector4;

namespace {

// Pivots carry no mesh and keep their default scale. Rotating one therefore swings everything
// below it around the joint, and mesh scales never distort child joints.
Transform& Pivot(const char* name, Transform& parent, Vector3 at) {
    auto& g = GameObject::Create(name, &parent);
    g.transform().SetLocalPosition(at);
    return g.transform();
}

// A limb drawn from its pivot: a primitive scaled to `size` (world units) centred at `offset`.
engine::MeshRenderer& Part(PrimitiveType type, const char* name, Transform& pivot, Vector3 offset, Vector3 size,
                           const std::shared_ptr<engine::Material>& material) {
    GameObject& g = engine::CreatePrimitive(type, name, &pivot);
    g.transform().SetLocalPosition(offset);
    // The built-in capsule is 2 high and 1 wide; the sphere is 1 across.
    Vector3 scale = type == PrimitiveType::Capsule ? Vector3(size.x, size.y / 2, size.z) : size;
    // A capsule's height is halved because the primitive is already 2 high: a torso size of 0.62
    // becomes a y scale of 0.31. Spheres take the size unchanged.
    g.transform().SetLocalScale(scale);
    auto* r = g.GetComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(material);
    return *r;
}

// Opacity goes in through _Alpha, apart from the colour. The emission is the same colour at 60
// percent, so (1, 0.9, 0.5) emits (0.6, 0.54, 0.3).
std::shared_ptr<engine::Material> GlowMaterial(Vector4 color, float alpha) {
    auto m = engine::Material::Create(engine::ShaderKind::Lit, "fighter_glow");
    m->SetColor("_BaseColor", color);
    m->SetFloat("_Alpha", alpha);
    m->SetInt("_Glow", 1);
    m->SetColor("_EmissionColor", color * 0.6f);
    return m;
}

engine::ParticleSystem& Particles(GameObject& g) {
    auto& ps = g.AddComponent<engine::ParticleSystem>();
    // Nothing emits merely because it was created; the effect has to be started explicitly.
    ps.playOnAwake = false;
    return ps;
}

// One-shot bursts: the hit, the strong hit and the landing dust.
void BuildBurst(GameObject& root, int count, float speed, float size, float life, Vector4 color,
                engine::ParticleSystem::Shape shape) {
    auto& ps = Particles(root);
    ps.looping = false;
    ps.duration = life;
    // With no continuous rate, the single burst at time 0 is the only source of particles.
    ps.rateOverTime = 0;
    ps.bursts = {{0, count}};
    // The arguments are upper limits, and each particle varies below them: a speed of 7 gives 3.5
    // to 7, a life of 0.3 gives 0.18 to 0.3.
    ps.startSpeed = {speed * 0.5f, speed};
    ps.startSize = {size * 0.6f, size};
    ps.startLifetime = {life * 0.6f, life};
    ps.startColor = color;
    ps.endSize = 0.3f;
    ps.drag = 2;
    ps.shape = shape;
    ps.shapeRadius = 0.1f;
    ps.shapeAngle = 35;
    ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    // The limit equals the burst count, so the whole burst fits and nothing is reserved beyond it.
    ps.maxParticles = count;
}

}  // namespace

PlayerCharacter& StickFigure::Build(GameObject& root) {
    // Each call makes a new material, shared by all parts of this one figure. A change to it shows
    // on the whole body but not on other fighters.
    auto body = engine::Material::Create(engine::ShaderKind::Lit, "fighter_body");
    body->SetColor("_BaseColor", Vector4(1));

    Transform& r = root.transform();
    // The hip height follows from the leg: the foot pivot lies 0.76 below the hips, which puts it
    // 0.02 above the root. Change the two together or the figure will float or sink.
    Transform& hips = Pivot("Hips", r, {0, 0.78f, 0});
    Transform& torso = Pivot("Torso", hips, {0, 0, 0});
    Part(PrimitiveType::Capsule, "TorsoMesh", torso, {0, 0.3f, 0}, {0.16f, 0.62f, 0.16f}, body);
    Transform& neck = Pivot("Neck", torso, {0, 0.6f, 0});
    auto& headMesh = Part(PrimitiveType::Sphere, "HeadMesh", neck, {0, 0.17f, 0}, {0.32f, 0.32f, 0.32f}, body);
    // The head sphere is centred at 0.17 with a radius of 0.16, so 0.33 is exactly its top, where
    // head equipment attaches.
    Transform& headTop = Pivot("HeadTop", neck, {0, 0.33f, 0});

    // Left and right limbs differ only in the sign of z. Arms hang from the torso and so follow
    // its lean; legs hang from the hips and do not.
    Transform& armL = Pivot("Arm_L", torso, {0, 0.55f, 0.07f});
    Part(PrimitiveType::Capsule, "ArmMesh_L", armL, {0, -0.26f, 0}, {0.1f, 0.56f, 0.1f}, body);
    // The arm mesh is 0.56 long and centred at -0.26, so its lower end is at -0.54, where the hand
    // sits.
    Transform& handL = Pivot("Hand_L", armL, {0, -0.54f, 0});
    Transform& armR = Pivot("Arm_R", torso, {0, 0.55f, -0.07f});
    Part(PrimitiveType::Capsule, "ArmMesh_R", armR, {0, -0.26f, 0}, {0.1f, 0.56f, 0.1f}, body);
    Transform& handR = Pivot("Hand_R", armR, {0, -0.54f, 0});

    Transform& legL = Pivot("Leg_L", hips, {0, 0, 0.07f});
    Part(PrimitiveType::Capsule, "LegMesh_L", legL, {0, -0.39f, 0}, {0.12f, 0.8f, 0.12f}, body);
    Transform& footL = Pivot("Foot_L", legL, {0, -0.76f, 0});
    Transform& legR = Pivot("Leg_R", hips, {0, 0, -0.07f});
    Part(PrimitiveType::Capsule, "LegMesh_R", legR, {0, -0.39f, 0}, {0.12f, 0.8f, 0.12f}, body);
    Transform& footR = Pivot("Foot_R", legR, {0, -0.76f, 0});

    auto& events = root.AddComponent<PlayerAnimationEvent>();
    auto& character = root.AddComponent<PlayerCharacter>();
    // Only the head's renderer is handed over; the other parts are reachable through the shared
    // material.
    character._renderer = &headMesh;
    character.pAnimEvents = &events;
    character.eqm_head = &headTop;
    character.body = &torso;
    character.hand_L = &handL;
    character.hand_R = &handR;
    character.foot_L = &footL;
    character.foot_R = &footR;
    // Comes after the character exists, because Attach appends the loaded attack clips to it.
    StickFigureAnim::Attach(root, character);
    return character;
}

void StickFigure::BuildEffects(GameObject& fighter, PlayerEffect& effect) {
    // The dash trail: dots left behind in the world as the fighter flies.
    auto& dash = GameObject::Create("DashEffect", &fighter.transform());
    dash.transform().SetLocalPosition({0, 0.8f, 0});
    auto& trail = Particles(dash);
    // World space leaves emitted dots where they were; in local space they would move along with
    // the fighter.
    trail.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    trail.rateOverTime = 90;
    trail.startLifetime = {0.18f, 0.3f};
    trail.startSpeed = {0, 0.3f};
    trail.startSize = {0.3f, 0.45f};
    trail.shape = engine::ParticleSystem::Shape::Sphere;
    trail.shapeRadius = 0.15f;
    trail.endSize = 0.2f;
    // At 90 dots a second living at most 0.3 seconds, about 27 exist at once, well under the
    // limit. Raising the rate or lifetime a lot means raising this too.
    trail.maxParticles = 64;
    effect._dashEffect = &dash;

    auto& smoke = GameObject::Create("SmokeTrail", &fighter.transform());
    smoke.transform().SetLocalPosition({0, 0.8f, 0});
    auto& smokePs = Particles(smoke);
    smokePs.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    smokePs.rateOverTime = 35;
    smokePs.startLifetime = {0.4f, 0.7f};
    smokePs.startSpeed = {0.2f, 0.8f};
    smokePs.startSize = {0.35f, 0.6f};
    smokePs.startColor = {0.8f, 0.8f, 0.8f, 0.8f};
    smokePs.shape = engine::ParticleSystem::Shape::Sphere;
    smokePs.shapeRadius = 0.2f;
    smokePs.endSize = 1.6f;
    smokePs.maxParticles = 48;
    // This field takes the particle system itself, whereas the dash and charging fields take the
    // game object.
    effect._smokeTrail = &smokePs;

    // The charge: a glowing bubble around the body while aiming.
    auto& charging = GameObject::Create("AttackCharging", &fighter.transform());
    charging.transform().SetLocalPosition({0, 0.8f, 0});
    auto& glow = engine::CreatePrimitive(PrimitiveType::Sphere, "ChargingGlow", &charging.transform());
    // A bubble 1.3 across centred at 0.8 covers heights from 0.15 to 1.45, so the upper head,
    // which reaches 1.71, sticks out.
    glow.transform().SetLocalScale(Vector3(1.3f));
    glow.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(GlowMaterial({1, 0.9f, 0.5f, 1}, 0.3f));
    effect._attackCharging = &charging;

    effect._attackHit = kHitEffect;
    effect._attackHitMore = kStrongHitEffect;
    effect._enterGround = kLandingEffect;
    // The three names stored above need their templates registered before anything can be
    // instantiated from them.
    RegisterEffectTemplates();
}

void StickFigure::RegisterEffectTemplates() {
    // Every fighter built calls this, so each name is registered only if absent. The lambdas
    // capture nothing and can outlive the fighter that registered them.
    if (!engine::Prefabs::Has(kHitEffect))
        engine::Prefabs::Register(kHitEffect, [](GameObject& g) {
            BuildBurst(g, 18, 7, 0.28f, 0.3f, {1, 0.95f, 0.7f, 1}, engine::ParticleSystem::Shape::Cone);
        });
    if (!engine::Prefabs::Has(kStrongHitEffect))
        engine::Prefabs::Register(kStrongHitEffect, [](GameObject& g) {
            BuildBurst(g, 36, 11, 0.45f, 0.45f, {1, 0.55f, 0.2f, 1}, engine::ParticleSystem::Shape::Cone);
        });
    if (!engine::Prefabs::Has(kLandingEffect))
        engine::Prefabs::Register(kLandingEffect, [](GameObject& g) {
            BuildBurst(g, 10, 2.5f, 0.3f, 0.4f, {0.75f, 0.7f, 0.65f, 0.8f}, engine::ParticleSystem::Shape::Hemisphere);
            // A quarter turn about x brings the hemisphere's own z axis onto the vertical.
            g.transform().SetRotation(engine::Euler(-90, 0, 0));
        });
}

}  // namespace gameplay
