// The hazards' templates. Each hazard shows a warning before it hurts: the fire trap's vent glows,
// the electrified platform crackles yellow, the laser gun's muzzle swells red while it charges.
#include <array>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/stage/hazard_pulse.hpp"
#include "game/stage/hazard_tuning.hpp"
#include "game/stage/stage_env_wind.hpp"
#include "game/stage/stage_looks.hpp"
#include "game/stage/stage_prefabs.hpp"
#include "game/stage/stage_trap_electric_platform.hpp"
#include "game/stage/stage_trap_fire.hpp"
#include "game/stage/stage_trap_laser_gun.hpp"
#include "game/stage/stage_trap_laser_gun_laser.hpp"

namespace gameplay {

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::Vector4;

// Position and scale are local to the parent. The material is set as shared, so no copy is made
// here; a part that throbs gets its own copy later through HazardPulse. The object is returned so
// the caller can add components to it.
GameObject& Shape(engine::PrimitiveType type, const char* name, engine::Transform& parent, const Vector3& position,
                  const Vector3& scale, const std::shared_ptr<engine::Material>& mat) {
    GameObject& go = engine::CreatePrimitive(type, name, &parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    go.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
    return go;
}

// The hazards' materials are shared by every copy.
struct HazardMaterials {
    std::shared_ptr<engine::Material> metal = StageLooks::Solid("hazard_metal", {0.22f, 0.23f, 0.26f, 1}, 0.6f);
    std::shared_ptr<engine::Material> stripe = StageLooks::Solid("hazard_stripe", {0.9f, 0.7f, 0.1f, 1});
    std::shared_ptr<engine::Material> ember = StageLooks::Glow("fire_glow", {1.0f, 0.45f, 0.1f, 1}, {1.0f, 0.5f, 0.1f, 1});
    std::shared_ptr<engine::Material> flame = StageLooks::Clear("fire_flame", {1.0f, 0.55f, 0.15f, 0.45f}, true);
    std::shared_ptr<engine::Material> warnVolt = StageLooks::Clear("electric_warning", {1.0f, 0.9f, 0.2f, 0.35f}, true);
    std::shared_ptr<engine::Material> volt = StageLooks::Clear("electric_sparks", {0.45f, 0.8f, 1.0f, 0.45f}, true);
    std::shared_ptr<engine::Material> charge = StageLooks::Glow("laser_charge", {1.0f, 0.15f, 0.1f, 1}, {1.0f, 0.2f, 0.15f, 1});
    std::shared_ptr<engine::Material> lens = StageLooks::Glow("laser_lens", {0.6f, 0.05f, 0.05f, 1}, {0.9f, 0.1f, 0.1f, 1});
    // The wind's material needs its texture set after it is made, so a lambda, called on the spot,
    // does both steps inside the initializer.
    std::shared_ptr<engine::Material> wind = [] {
        auto m = StageLooks::Clear("wind_streaks", {0, 0, 0, 0});
        m->SetMainTexture(StageLooks::WindTexture());
        return m;
    }();
};
const HazardMaterials& Mats() {
    // Made on the first build of a hazard and kept until the program ends. Listing the hazards
    // through Hazards() does not touch it, so StageLooks is first asked for materials when a
    // template is really built.
    static HazardMaterials mats;
    return mats;
}

// Particles rising along the object's up (the system emits along its own forward).
engine::ParticleSystem& Rising(GameObject& parent, const char* name, const Vector3& at) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.transform().SetLocalPosition(at);
    // Turns the emitter's forward to the parent's up; without it the particles would stream out
    // sideways.
    go.transform().SetLocalEulerAngles(Vector3(-90, 0, 0));
    return go.AddComponent<engine::ParticleSystem>();
}

// A value designers may tune: its key in Stages/stage_hazards, the component's field it sets and
// its sane range. One table per component serves both the reader's checks and the builder.
template <class C>
struct Tunable {
    const char* key;
    // A pointer to member names the field without an instance, so a constexpr table can list it
    // and Tune can apply it to whichever component is being built.
    float C::*field;
    float min;
    float max;
};

// The rhythm and the tick the fire trap and the electrified platform share.
template <class Trap>
constexpr std::array<Tunable<Trap>, 6> kCycleValues = {{
    {"dmg", &Trap::dmg, 0, 1000},
    {"impact", &Trap::impact, 0, 1000},
    {"dmgDelayTimes", &Trap::dmgDelayTimes, 0, 60},
    {"fireDelayTims", &Trap::fireDelayTims, 0.05f, 600},
    {"warningTimes", &Trap::warningTimes, 0.05f, 600},
    {"fireDurations", &Trap::fireDurations, 0.05f, 600},
}};
// The gun's keys and the bolt's keys below are offered under the one hazard name laser_gun, so a
// key must not appear in both tables.
constexpr std::array<Tunable<Stage_TrapLaserGun>, 4> kGunValues = {{
    {"baseDmg", &Stage_TrapLaserGun::baseDmg, 0, 1000},
    {"impact", &Stage_TrapLaserGun::impact, 0, 1000},
    {"minShootDelay", &Stage_TrapLaserGun::minShootDelay, 0, 600},
    {"maxShootDelay", &Stage_TrapLaserGun::maxShootDelay, 0, 600},
}};
// The key in the file and the field differ in name here: laserSpeed sets speed on the bolt's
// component, not on the gun's.
constexpr std::array<Tunable<Stage_TrapLaserGun_Laser>, 1> kBoltValues = {{
    {"laserSpeed", &Stage_TrapLaserGun_Laser::speed, 0.1f, 500},
}};
// The strengths may be 0, but the times and delays start at 0.05. Keys are matched letter by
// letter, so a changed spelling here would make the reader ignore that value in existing content.
constexpr std::array<Tunable<Stage_EnvWind>, 7> kWindValues = {{
    {"minWindStr", &Stage_EnvWind::minWindStr, 0, 100},
    {"maxWindStr", &Stage_EnvWind::maxWindStr, 0, 100},
    {"minWindTime", &Stage_EnvWind::minWindTime, 0.05f, 600},
    {"maxWindTime", &Stage_EnvWind::maxWindTime, 0.05f, 600},
    {"minWindDelay", &Stage_EnvWind::minWindDelay, 0.05f, 600},
    {"maxWindDelay", &Stage_EnvWind::maxWindDelay, 0.05f, 600},
    {"windScrolingSpd", &Stage_EnvWind::windScrolingSpd, 0, 100},
}};

// Runs on a freshly added component, whose fields still hold their built-in values; the tuning
// then overrides the ones the file gave.
template <class C, std::size_t N>
void Tune(C& component, const HazardTuning& tuning, const std::array<Tunable<C>, N>& table) {
    for (const Tunable<C>& value : table) tuning.Apply(value.key, component.*value.field);
}

// Joins the tables in the order given and drops the member pointers, so the reader can check
// values without knowing the component types. For laser_gun that makes 4 + 1 = 5 fields.
template <class... Tables>
std::vector<HazardTuningField> Fields(const Tables&... tables) {
    std::vector<HazardTuningField> fields;
    (..., [&] {
        for (const auto& value : tables) fields.push_back({value.key, value.min, value.max});
    }());
    return fields;
}

}  // namespace

// Ties each hazard's name in the file to its template, its mount, the values it accepts and its
// builder. The ranges name the low and high keys the reader puts in order; both must also be among
// the fields, or the reader never stores them and the pair is never compared.
std::vector<HazardType> StagePrefabs::Hazards() {
    return {
        {"fire", kTrapFire, HazardMount::Face, Fields(kCycleValues<Stage_TrapFire>), {}, BuildTrapFire},
        {"electric_platform", kElectricPlatform, HazardMount::Wrap, Fields(kCycleValues<Stage_TrapElectricPlatform>), {},
         BuildElectricPlatform},
        {"laser_gun", kLaserGun, HazardMount::Face, Fields(kGunValues, kBoltValues), {{"minShootDelay", "maxShootDelay"}},
         BuildLaserGun},
        {"wind", kEnvWind, HazardMount::Arena, Fields(kWindValues),
         {{"minWindStr", "maxWindStr"}, {"minWindTime", "maxWindTime"}, {"minWindDelay", "maxWindDelay"}}, BuildEnvWind},
    };
}

// A fresh trap shows just its vent and stripe: the volume is disabled and the glow and fire are
// hidden. Stage_TrapFire gets pointers to these three at the end, so they have to exist before it
// is wired up.
void StagePrefabs::BuildTrapFire(GameObject& root, const HazardTuning& tuning) {
    const HazardMaterials& m = Mats();
    // The trap's volume meets only hurt boxes (and attack areas), not fighters' bodies, so a body
    // never takes the trap's damage turn from its own hurt box.
    root.SetLayer(PhysicsLayers::kHitVolume);
    auto& volume = root.AddComponent<engine::BoxCollider>();
    // The root's origin lies on the surface: a height of 1.6 centred at 0.8 spans 0 to 1.6. The
    // flame box, 1.2 wide and reaching from 0.05 to 1.55, stays inside this volume.
    volume.SetCenter(Vector3(0, 0.8f, 0));
    volume.SetSize(Vector3(1.4f, 1.6f, 1.4f));
    volume.SetIsTrigger(true);
    volume.SetEnabled(false);

    // Three stacked slabs, each narrower than the one below so that its rim stays visible. Their
    // tops lie at 0.1, 0.125 and 0.17, which keeps the faces apart and avoids flickering between
    // surfaces at equal height.
    Shape(engine::PrimitiveType::Box, "Vent", root.transform(), Vector3(0, 0.05f, 0), Vector3(1.5f, 0.1f, 1.5f), m.metal);
    Shape(engine::PrimitiveType::Box, "Stripe", root.transform(), Vector3(0, 0.11f, 0), Vector3(1.2f, 0.03f, 1.2f), m.stripe);

    GameObject& glow = Shape(engine::PrimitiveType::Box, "Glow", root.transform(), Vector3(0, 0.14f, 0),
                             Vector3(1.1f, 0.06f, 1.1f), m.ember);
    // 14 radians per second is about 2.2 throbs a second.
    glow.AddComponent<HazardPulse>().speed = 14;
    // The embers are a child of the glow, so they appear and vanish with it.
    auto& embers = Rising(glow, "Embers", Vector3(0));
    embers.startColor = Vector4(1, 0.6f, 0.2f, 1);
    embers.startLifetime = {0.3f, 0.6f};
    embers.startSpeed = {0.5f, 1.0f};
    embers.startSize = {0.05f, 0.12f};
    embers.rateOverTime = 20;
    embers.shapeRadius = 0.6f;
    glow.SetActive(false);

    // An empty parent for the flame box and the particles, so one SetActive switches both.
    GameObject& fire = GameObject::Create("Fire", &root.transform());
    Shape(engine::PrimitiveType::Box, "Flame", fire.transform(), Vector3(0, 0.8f, 0), Vector3(1.2f, 1.5f, 1.2f), m.flame)
        .AddComponent<HazardPulse>();
    auto& flames = Rising(fire, "Flames", Vector3(0, 0.1f, 0));
    flames.startColor = Vector4(1, 0.75f, 0.25f, 1);
    // The end colour has zero alpha, so the flames fade out instead of popping away. At 60 a
    // second and at most 0.7 seconds of life, about 42 are alive at once.
    flames.endColor = Vector4(1, 0.2f, 0.05f, 0);
    flames.startLifetime = {0.4f, 0.7f};
    flames.startSpeed = {2.0f, 3.0f};
    flames.startSize = {0.3f, 0.6f};
    flames.endSize = 0.3f;
    flames.rateOverTime = 60;
    flames.shapeRadius = 0.55f;
    flames.shapeAngle = 8;
    fire.SetActive(false);

    auto& trap = root.AddComponent<Stage_TrapFire>();
    trap._collider = &volume;
    trap._glow = &glow;
    trap._fire = &fire;
    Tune(trap, tuning, kCycleValues<Stage_TrapFire>);
}

void StagePrefabs::BuildElectricPlatform(GameObject& root, const HazardTuning& tuning) {
    const HazardMaterials& m = Mats();
    root.SetLayer(PhysicsLayers::kHitVolume);
    // No centre or size is given, unlike the fire trap's volume: the platform's measures are not
    // known while the template is built.
    auto& volume = root.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetEnabled(false);

    // Unit boxes: the trap scales them to wrap its platform when it starts.
    GameObject& warning = Shape(engine::PrimitiveType::Box, "Warning", root.transform(), Vector3(0), Vector3(1), m.warnVolt);
    // At 30 radians per second this flickers almost 5 times a second, and its opacity dips to 0.1,
    // lower than the default 0.35. The sparks below run faster still, about 7 times a second, so
    // the warning and the live phase differ in rhythm as well as in colour.
    auto& flicker = warning.AddComponent<HazardPulse>();
    flicker.speed = 30;
    flicker.minAlpha = 0.1f;
    flicker.maxAlpha = 0.6f;
    warning.SetActive(false);

    GameObject& sparks = Shape(engine::PrimitiveType::Box, "Sparks", root.transform(), Vector3(0), Vector3(1), m.volt);
    sparks.AddComponent<HazardPulse>().speed = 45;
    auto& bolts = sparks.AddComponent<engine::ParticleSystem>();
    bolts.shape = engine::ParticleSystem::Shape::Box;
    // Matches the unit box the system sits on, so the sparks are born within the shape that is
    // drawn.
    bolts.shapeBoxSize = Vector3(1, 1, 1);
    bolts.startColor = Vector4(0.7f, 0.95f, 1, 1);
    bolts.startLifetime = {0.1f, 0.25f};
    bolts.startSpeed = {1.0f, 3.0f};
    bolts.startSize = {0.08f, 0.2f};
    bolts.rateOverTime = 80;
    sparks.SetActive(false);

    auto& trap = root.AddComponent<Stage_TrapElectricPlatform>();
    trap._boxCollider = &volume;
    trap._warning = &warning;
    trap._fire = &sparks;
    Tune(trap, tuning, kCycleValues<Stage_TrapElectricPlatform>);
}

void StagePrefabs::BuildEnvWind(GameObject& root, const HazardTuning& tuning) {
    // A sheet of streaks between the camera and the arena, wide enough for the whole arena.
    GameObject& plane = engine::CreatePrimitive(engine::PrimitiveType::Quad, "WindPlane", &root.transform());
    // The quad reaches 35 to each side of the root and from 14 below it to 26 above. The widest
    // ground in GameStage's default list is 22, so the sheet extends far beyond it.
    plane.transform().SetLocalPosition(Vector3(0, 6, -2.5f));
    plane.transform().SetLocalScale(Vector3(70, 40, 1));
    auto* renderer = plane.GetComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(Mats().wind);
    // Calling material() gives this renderer its own copy, so the tiling does not change the
    // shared wind material. It must follow SetSharedMaterial, which would otherwise replace the
    // copy. With 5 by 4 repeats on 70 by 40 units, one tile covers 14 by 10.
    renderer->material().SetMainTextureScale({5, 4});

    auto& wind = root.AddComponent<Stage_EnvWind>();
    wind._windPlane = renderer;
    Tune(wind, tuning, kWindValues);
}

// The base stays still while the barrel, lens, muzzle and charge hang under the head and turn with
// it. The bolt hangs under the root instead, so turning the head does not swing a bolt in flight.
void StagePrefabs::BuildLaserGun(GameObject& root, const HazardTuning& tuning) {
    const HazardMaterials& m = Mats();

    GameObject& base = Shape(engine::PrimitiveType::Box, "Base", root.transform(), Vector3(0, 0.18f, 0),
                             Vector3(0.9f, 0.35f, 0.9f), m.metal);
    // On the ground the mount shows a corner to the camera; under a platform it hangs square.
    base.transform().SetLocalEulerAngles(Vector3(0, 45, 0));

    // The head turns; its forward is the aim and starts along the gun's up.
    GameObject& head = GameObject::Create("GunHead", &root.transform());
    head.transform().SetLocalPosition(Vector3(0, 0.55f, 0));
    // The second direction has to differ from the first: an up hint parallel to the aim would
    // leave the roll undefined, so back is used.
    head.transform().SetLocalRotation(engine::LookRotation(engine::vec3::up, engine::vec3::back));
    Shape(engine::PrimitiveType::Sphere, "Housing", head.transform(), Vector3(0), Vector3(0.5f), m.metal);
    GameObject& barrel = Shape(engine::PrimitiveType::Cylinder, "Barrel", head.transform(), Vector3(0, 0, 0.4f),
                               Vector3(0.2f, 0.3f, 0.2f), m.metal);
    // The cylinder's length runs along its own y; the quarter turn lays it along the head's
    // forward, which is the aim.
    barrel.transform().SetLocalEulerAngles(Vector3(90, 0, 0));
    Shape(engine::PrimitiveType::Sphere, "Lens", head.transform(), Vector3(0, 0, 0.7f), Vector3(0.16f), m.lens);
    // The muzzle sits beyond the lens on the aim line. With the head at rest that is 0.55 + 0.9 =
    // 1.45 above the mount.
    GameObject& muzzle = GameObject::Create("ShotPosition", &head.transform());
    muzzle.transform().SetLocalPosition(Vector3(0, 0, 0.9f));

    GameObject& charging = Shape(engine::PrimitiveType::Sphere, "Charging", head.transform(), Vector3(0, 0, 0.85f),
                                 Vector3(0.45f), m.charge);
    // The charge grows from a fifth of its size each time it is shown: 0.09 at the start, 0.27
    // after 1.5 seconds and the full 0.45 after 3. Its opacity swings about 4 times a second
    // meanwhile.
    auto& swell = charging.AddComponent<HazardPulse>();
    swell.speed = 25;
    swell.growTime = 3;
    auto& motes = charging.AddComponent<engine::ParticleSystem>();
    motes.shape = engine::ParticleSystem::Shape::Sphere;
    motes.shapeRadius = 1.2f;
    // In its 0.4 seconds a mote covers 0.6 to 1.0 units, less than the sphere's radius of 1.2.
    motes.startSpeed = {-2.5f, -1.5f};  // drawn inwards: the gun gathers its charge
    motes.startLifetime = 0.4f;
    motes.startSize = {0.05f, 0.1f};
    motes.startColor = Vector4(1, 0.3f, 0.2f, 1);
    motes.rateOverTime = 40;
    charging.SetActive(false);

    // The bolt: a short bright beam on a kinematic body that flies by itself once fired.
    GameObject& bolt = GameObject::Create("Laser", &root.transform());
    auto& body = bolt.AddComponent<engine::Rigidbody>();
    // Kinematic, so gravity and collisions do not push the bolt off its line. Continuous detection
    // is asked for because a fast body can jump past a thin collider between two steps: at the top
    // laserSpeed of 500, a sixtieth of a second carries it over 8 units.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    auto& tip = bolt.AddComponent<engine::SphereCollider>();
    tip.SetRadius(0.18f);
    tip.SetIsTrigger(true);
    auto& beam = bolt.AddComponent<engine::LineRenderer>();
    // The two points are local, so the beam moves and turns with the bolt; in world space it would
    // stay where it was set.
    beam.useWorldSpace = false;
    beam.SetPositionCount(2);
    // Point 0 is the tail, so the start width and colour give a thin, faint trail and the end ones
    // a wide, bright front. The beam is 1.1 long, but the collider covers just the tip at the
    // origin, so the trail does not hit.
    beam.SetPosition(0, Vector3(0, 0, -0.9f));
    beam.SetPosition(1, Vector3(0, 0, 0.2f));
    beam.startWidth = 0.08f;
    beam.endWidth = 0.22f;
    beam.startColor = Vector4(1, 0.1f, 0.05f, 0.2f);
    beam.endColor = Vector4(1, 0.85f, 0.8f, 1);
    Shape(engine::PrimitiveType::Sphere, "Core", bolt.transform(), Vector3(0), Vector3(0.25f), m.charge);
    auto& laser = bolt.AddComponent<Stage_TrapLaserGun_Laser>();
    laser.rb = &body;
    // The bolt and the gun are tuned from the same HazardTuning, each through its own table.
    Tune(laser, tuning, kBoltValues);

    auto& gun = root.AddComponent<Stage_TrapLaserGun>();
    gun._base = &base.transform();
    gun._gunHead = &head.transform();
    gun._laser = &laser;
    gun._shotPosition = &muzzle.transform();
    gun._effCharging = &charging;
    Tune(gun, tuning, kGunValues);
}

}  // namespace gameplay
