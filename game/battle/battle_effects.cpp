#include "game/battle/battle_effects.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/render/particle_system.hpp"

namespace gameplay {

using engine::ParticleSystem;

namespace {
ParticleSystem& OneShot(engine::GameObject& go, float duration) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.looping = false;
    ps.playOnAwake = true;
    ps.duration = duration;
    ps.rateOverTime = 0;
    ps.simulationSpace = ParticleSystem::SimulationSpace::World;
    return ps;
}
}  // namespace

void BattleEffects::Register() {
    engine::Prefabs::Register(kDead, BuildDead);
    engine::Prefabs::Register(kFinalBlow, BuildFinalBlow);
    engine::Prefabs::Register(kLevelComplete, BuildLevelComplete);
}

void BattleEffects::BuildDead(engine::GameObject& root) {
    // A cone of sparks thrown back towards the arena from where the fighter left it, so the
    // player sees on which side and in whose colour a fighter went out even at the screen's edge.
    auto& ps = OneShot(root, 1.2f);
    ps.shape = ParticleSystem::Shape::Cone;
    ps.shapeAngle = 30;
    ps.shapeRadius = 0.3f;
    ps.startSpeed = {6, 16};
    ps.startLifetime = {0.5f, 1.1f};
    ps.startSize = {0.25f, 0.6f};
    ps.drag = 1.5f;
    ps.endSize = 0.2f;
    ps.bursts = {{0, 40}};
    // A white core inside the coloured sparks.
    auto& core = engine::GameObject::Create("Flash", &root.transform());
    auto& flash = OneShot(core, 0.4f);
    flash.shape = ParticleSystem::Shape::Sphere;
    flash.shapeRadius = 0.2f;
    flash.startSpeed = {1, 3};
    flash.startLifetime = 0.3f;
    flash.startSize = {1.5f, 2.5f};
    flash.bursts = {{0, 6}};
}

void BattleEffects::BuildFinalBlow(engine::GameObject& root) {
    auto& ps = OneShot(root, 1);
    ps.shape = ParticleSystem::Shape::Sphere;
    ps.shapeRadius = 0.5f;
    ps.startSpeed = {2, 5};
    ps.startLifetime = {0.4f, 0.8f};
    ps.startSize = {0.4f, 1.2f};
    ps.startColor = {1, 0.95f, 0.6f, 1};
    ps.bursts = {{0, 24}};
    // The slow motion runs in real time; the flash must too, or it would hang in the air.
    ps.useUnscaledTime = true;
    engine::Destroy(&root, 3);
}

void BattleEffects::BuildLevelComplete(engine::GameObject& root) {
    root.transform().SetPosition({0, 12, 0});
    auto& ps = root.AddComponent<ParticleSystem>();
    ps.looping = true;
    ps.playOnAwake = true;
    ps.duration = 2;
    ps.rateOverTime = 60;
    ps.shape = ParticleSystem::Shape::Box;
    ps.shapeBoxSize = {24, 1, 2};
    ps.startSpeed = {1, 3};
    ps.startLifetime = {2, 3};
    ps.startSize = {0.2f, 0.45f};
    ps.gravityModifier = 0.15f;
    ps.startColor = {1, 0.85f, 0.2f, 1};
    ps.simulationSpace = ParticleSystem::SimulationSpace::World;
}

}  // namespace gameplay
