/*
 * Turns skill data into builders that put game objects together on demand. RegisterAll registers
 * the shared effects and then each listed skill; Register does one skill: its inline effects, its
 * prop and the template itself. Nothing is built at that point: the registered lambdas keep their
 * own hold on the data and call Build, BuildEffect or BuildProp when they run. Build adds the
 * rigid body and the Skill first, then one part per block found in the data, since those parts
 * point back at the Skill. Effects are linked by path alone, so the code that registers a path and
 * the code that refers to it must form the same string.
 */
#include "game/skill/skill_prefabs.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/io/resources.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/progress/json_fields.hpp"
#include "game/skill/skill.hpp"
#include "game/skill/skill_effect_life.hpp"
#include "game/skill/skill_frost_spike.hpp"
#include "game/skill/skill_hit_box.hpp"
#include "game/skill/skill_invisible.hpp"
#include "game/skill/skill_launch.hpp"
#include "game/skill/skill_layers.hpp"
#include "game/skill/skill_move_player.hpp"
#include "game/skill/skill_prop.hpp"
#include "game/skill/skill_steel_titan.hpp"
#include "game/skill/skill_template_data.hpp"
#include "game/skill/skill_trigger.hpp"
#include "game/skill/skill_trigger_on_contact.hpp"

namespace gameplay {

using engine::GameObject;
using engine::Vector3;
using engine::Vector4;
using nlohmann::json;

namespace {

// Fields of the "Skill" block that Register scans for inline effects. ApplySkillFields passes the
// same names to EffectRef; a name used there but absent here would give a path that nobody
// registers when the effect is written in place.
constexpr const char* kEffectFields[] = {"_muzzleParticle", "_skillEffect", "_impactParticle"};
// Blocks with a "triggerEffect". The block name becomes part of the effect's path, so it must
// equal the suffix that Build adds to the path for that block.
constexpr const char* kTriggerBlocks[] = {"SkillTrigger", "SkillTriggerOnContact"};
// The same for blocks with a "burstEffect".
constexpr const char* kBurstBlocks[] = {"SkillLaunch"};

// Finds an object member of j, or null when j is not an object, the key is missing or its value is
// of another kind. An empty {} therefore counts as present, while true does not. The pointer leads
// into j and lasts only as long as j does.
const json* Block(const json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? &*it : nullptr;
}

// The fallback parameter is a local copy that the read may overwrite, so whatever it holds
// afterwards is the result.
float Num(const json& j, const char* key, float fallback, std::string_view src) {
    content::Read(j, key, fallback, src);
    return fallback;
}

// An effect named by a template: a path of a registered effect, or an effect written in place,
// registered under the owner's path and the field's name.
std::string EffectRef(const json& block, const char* key, const std::string& owner) {
    auto it = block.find(key);
    if (it == block.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // Only names the effect; RegisterInlineEffect must have registered the same owner + "/" + key.
    // With owner "Skills/skill_7" and key "_skillEffect" both give "Skills/skill_7/_skillEffect".
    if (it->is_object()) return owner + "/" + key;
    return {};
}

// The counterpart of EffectRef: registers a builder for an effect written in place. A string is
// left alone, because it names an effect registered elsewhere.
void RegisterInlineEffect(const json& block, const char* key, const std::string& owner) {
    auto it = block.find(key);
    if (it == block.end() || !it->is_object()) return;
    std::string path = owner + "/" + key;
    json effect = *it;
    // Captures copies of the JSON and the path, since the builder can run long after the caller's
    // block is gone.
    engine::Prefabs::Register(path, [effect, path](GameObject& root) { SkillPrefabs::BuildEffect(root, effect, path); });
}

// A missing field means Facing without a word; a value that is present but not understood also
// gives Facing, with a warning.
Skill::ImpactDirection ReadDirection(const json& f, std::string_view src) {
    auto it = f.find("_impactDirection");
    if (it == f.end()) return Skill::ImpactDirection::Facing;
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        if (s == "Facing") return Skill::ImpactDirection::Facing;
        if (s == "Center") return Skill::ImpactDirection::Center;
        if (s == "Up") return Skill::ImpactDirection::Up;
        if (s == "Down") return Skill::ImpactDirection::Down;
    } else if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() <= 3) {
        // Only 0 to 3 get here, so a number such as 4 or -1 is never cast to the enum and ends at
        // the warning instead.
        return static_cast<Skill::ImpactDirection>(it->get<int>());
    }
    // Strings that match none of the names drop out of the branch above to here. The comparison is
    // case-sensitive, so "up" is reported while "Up" is accepted.
    engine::Log::Warning("[skill] {}: unknown _impactDirection {}; using Facing", src, it->dump());
    return Skill::ImpactDirection::Facing;
}

// Fills the Skill from two sources: values that the template data already holds in parsed form
// (id, damage, cooldowns, animation) are copied, the rest are read straight from the JSON fields.
void ApplySkillFields(Skill& s, const SkillTemplateData& d) {
    const json& f = d.skillFields();
    const std::string& src = d.path;
    s._id = d.id;
    content::Read(f, "_rarity", s._rarity, src);
    s.rarity = d.rarity;
    s.skillType = d.skillType;
    s._impactDirection = ReadDirection(f, src);
    content::Read(f, "damageable", s.damageable, src);
    s._damagePoint = d.damagePoint;
    s._atkImpact = d.atkImpact;
    content::Read(f, "_playerImpactMult", s._playerImpactMult, src);
    s.cooldownTimes = d.cooldownTimes;
    s._isMultipleHits = d.isMultipleHits;
    s._multiHitDelay = d.multiHitDelay;
    content::Read(f, "_lifeTime", s._lifeTime, src);
    content::Read(f, "_destroyDelay", s._destroyDelay, src);
    // Written as a negated test so that NaN is caught along with negative numbers: -1 becomes 0.1,
    // while 0 is valid and stays.
    if (!(s._destroyDelay >= 0)) s._destroyDelay = 0.1f;
    content::Read(f, "_speed", s._speed, src);
    content::Read(f, "_speedDownOnContact", s._speedDownOnContact, src);
    s.skillAnimation = d.skillAnimation;
    s._muzzleParticle = EffectRef(f, "_muzzleParticle", d.path);
    s._skillEffect = EffectRef(f, "_skillEffect", d.path);
    s._impactParticle = EffectRef(f, "_impactParticle", d.path);
    s.skillProp = d.skillProp;
    content::Read(f, "sfx_Start", s.sfx_Start, src);
    content::Read(f, "sfx_StartVolume", s.sfx_StartVolume, src);
    content::Read(f, "_randomDamagePoint", s._randomDamagePoint, src);
    content::Read(f, "_thruObjects", s._thruObjects, src);
    content::Read(f, "_particleRotationToDirection", s._particleRotationToDirection, src);
    content::Read(f, "_muzzleParticleRotationToDirection", s._muzzleParticleRotationToDirection, src);
}

// A collider from {"shape": "sphere" | "box" | "capsule", "radius", "size", "height", "direction",
// "center"}.
engine::Collider& MakeCollider(GameObject& g, const json& b, bool trigger, std::string_view src) {
    std::string shape = "sphere";
    content::Read(b, "shape", shape, src);
    Vector3 center(0);
    content::Read(b, "center", center, src);
    engine::Collider* col = nullptr;
    if (shape == "box") {
        Vector3 size(1);
        content::Read(b, "size", size, src);
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        col = &box;
    } else if (shape == "capsule") {
        auto& cap = g.AddComponent<engine::CapsuleCollider>();
        // Radius 0.5, height 2 and axis 1 apply when the block leaves them out.
        cap.SetRadius(Num(b, "radius", 0.5f, src));
        cap.SetHeight(Num(b, "height", 2, src));
        int axis = 1;
        content::Read(b, "direction", axis, src);
        // Keeps the axis index within 0 to 2, so a "direction" of 5 becomes 2 and -3 becomes 0.
        cap.SetDirection(engine::Clamp(axis, 0, 2));
        col = &cap;
    } else {
        // This branch serves both "sphere" and unknown shapes, and only the latter are worth a
        // warning.
        if (shape != "sphere") engine::Log::Warning("[skill] {}: unknown collider shape {}; using a sphere", src, shape);
        auto& sphere = g.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(Num(b, "radius", 0.5f, src));
        col = &sphere;
    }
    col->SetCenter(center);
    col->SetIsTrigger(trigger);
    return *col;
}

// The object a behaviour sits on: the root, or a child named by "child" at "position".
GameObject& Holder(GameObject& root, const json& b, std::string_view src) {
    std::string child;
    content::Read(b, "child", child, src);
    // Without a child name the behaviour goes on the root and "position" is not read; to move a
    // collider on the root, use "center".
    if (child.empty()) return root;
    // Makes a new child on each call: two blocks that give the same child name get two separate
    // objects.
    GameObject& g = GameObject::Create(child, &root.transform());
    Vector3 pos(0);
    content::Read(b, "position", pos, src);
    g.transform().SetLocalPosition(pos);
    // Build sets the layer on the root alone, so a child that carries a collider needs it set here
    // as well.
    g.SetLayer(SkillLayers::kSkill);
    return g;
}

// Sets up one particle system from an effect, a layer or a trail. The fixed starting values
// matter: keys left out of the data fall back to those set here, or to the component's own
// defaults where none is set.
void ApplyParticles(engine::ParticleSystem& ps, const json& e, std::string_view src) {
    auto range = [&](const char* key, engine::ParticleSystem::Range& out) {
        auto it = e.find(key);
        if (it == e.end()) return;
        // A single number gives a one-value range and a pair gives min and max: 3 becomes
        // Range(3), [1, 2] becomes Range(1, 2). Anything else is reported and leaves the default
        // in place.
        if (it->is_number()) out = engine::ParticleSystem::Range(it->get<float>());
        else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
            out = engine::ParticleSystem::Range((*it)[0].get<float>(), (*it)[1].get<float>());
        else engine::Log::Warning("[skill] {}: \"{}\" is not a number or [min, max]", src, key);
    };
    // The data can turn looping on, but no key changes playOnAwake.
    ps.playOnAwake = false;
    ps.looping = false;
    content::Read(e, "looping", ps.looping, src);
    content::Read(e, "duration", ps.duration, src);
    range("lifetime", ps.startLifetime);
    range("speed", ps.startSpeed);
    range("size", ps.startSize);
    content::Read(e, "color", ps.startColor, src);
    content::Read(e, "endColor", ps.endColor, src);
    content::Read(e, "endSize", ps.endSize, src);
    content::Read(e, "gravity", ps.gravityModifier, src);
    content::Read(e, "drag", ps.drag, src);
    // Emission over time is off unless "rate" asks for it, so an effect with only a "burst" emits
    // nothing more after it.
    ps.rateOverTime = 0;
    content::Read(e, "rate", ps.rateOverTime, src);
    int burst = 0;
    content::Read(e, "burst", burst, src);
    // A burst of 12 gives the single entry {0, 12}; zero or less leaves the list untouched.
    if (burst > 0) ps.bursts = {{0, burst}};
    std::string shape = "sphere";
    content::Read(e, "shape", shape, src);
    // Unknown names become a sphere without a warning, unlike collider shapes in MakeCollider.
    ps.shape = shape == "cone"         ? engine::ParticleSystem::Shape::Cone
               : shape == "hemisphere" ? engine::ParticleSystem::Shape::Hemisphere
               : shape == "box"        ? engine::ParticleSystem::Shape::Box
                                       : engine::ParticleSystem::Shape::Sphere;
    content::Read(e, "radius", ps.shapeRadius, src);
    content::Read(e, "angle", ps.shapeAngle, src);
    content::Read(e, "boxSize", ps.shapeBoxSize, src);
    std::string space = "world";
    content::Read(e, "space", space, src);
    ps.simulationSpace = space == "local" ? engine::ParticleSystem::SimulationSpace::Local
                                          : engine::ParticleSystem::SimulationSpace::World;
    int maxParticles = 200;
    content::Read(e, "max", maxParticles, src);
    // Bounds the count whatever the data says: 0 becomes 1 and 5000 becomes 2000.
    ps.maxParticles = engine::Clamp(maxParticles, 1, 2000);
}

// Unknown names give a sphere, silently.
engine::PrimitiveType Shape(const std::string& s) {
    if (s == "box") return engine::PrimitiveType::Box;
    if (s == "capsule") return engine::PrimitiveType::Capsule;
    if (s == "cylinder") return engine::PrimitiveType::Cylinder;
    if (s == "quad") return engine::PrimitiveType::Quad;
    return engine::PrimitiveType::Sphere;
}

}  // namespace

// --- looks -----------------------------------------------------------------------------------------

void SkillPrefabs::BuildLook(GameObject& parent, const json& parts, std::string_view src) {
    // Looks are optional, so a value that is not a list builds nothing, and entries that are not
    // objects are skipped while the rest are still built.
    if (!parts.is_array()) return;
    for (const json& p : parts) {
        if (!p.is_object()) continue;
        std::string name = "Part", shape = "sphere";
        content::Read(p, "name", name, src);
        content::Read(p, "shape", shape, src);
        GameObject& g = engine::CreatePrimitive(Shape(shape), name, &parent.transform());
        Vector3 pos(0), euler(0), scale(1);
        content::Read(p, "position", pos, src);
        content::Read(p, "rotation", euler, src);
        content::Read(p, "scale", scale, src);
        g.transform().SetLocalPosition(pos);
        g.transform().SetLocalEulerAngles(euler);
        g.transform().SetLocalScale(scale);
        bool unlit = false, glow = false;
        content::Read(p, "unlit", unlit, src);
        content::Read(p, "glow", glow, src);
        Vector4 color(1);
        content::Read(p, "color", color, src);
        // A new material per part keeps the colour and alpha of one part from changing another.
        auto mat = engine::Material::Create(unlit ? engine::ShaderKind::Unlit : engine::ShaderKind::Lit, name);
        mat->SetColor("_BaseColor", color);
        // Alpha has a key of its own and is set apart from the fourth component of the colour.
        mat->SetFloat("_Alpha", Num(p, "alpha", 1, src));
        // Glow and emission are set for lit parts only; on an unlit part both keys have no effect.
        if (!unlit) {
            mat->SetInt("_Glow", glow ? 1 : 0);
            if (glow) mat->SetColor("_GlowColor", color);
            Vector4 emission(0, 0, 0, 1);
            content::Read(p, "emission", emission, src);
            mat->SetColor("_EmissionColor", emission);
        }
        if (auto* r = g.GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(mat);
        // Nested parts hang below this one, so their position, rotation and scale are relative to
        // it: under a part scaled by 2, a child at x = 1 sits 2 units away.
        if (auto it = p.find("parts"); it != p.end()) BuildLook(g, *it, src);
    }
}

// --- effects and props -----------------------------------------------------------------------------

void SkillPrefabs::BuildEffect(GameObject& root, const json& effect, std::string_view src) {
    if (!effect.is_object()) {
        engine::Log::Warning("[skill] {}: an effect must be an object", src);
        return;
    }
    // A "layers" list takes precedence: particle keys beside it at the top level are then ignored.
    // Each layer gets its own child and particle system.
    if (auto it = effect.find("layers"); it != effect.end() && it->is_array()) {
        int i = 0;
        for (const json& layer : *it) {
            GameObject& g = GameObject::Create("Layer" + std::to_string(i++), &root.transform());
            ApplyParticles(g.AddComponent<engine::ParticleSystem>(), layer, src);
        }
    } else if (effect.contains("burst") || effect.contains("rate")) {
        // Without "burst" or "rate" no particle system is added, which allows an effect made of a
        // look alone.
        ApplyParticles(root.AddComponent<engine::ParticleSystem>(), effect, src);
    }
    if (auto it = effect.find("look"); it != effect.end()) BuildLook(root, *it, src);
    // One-shot effects go by themselves; the effects a skill keeps on itself leave with the skill.
    root.AddComponent<SkillEffectLife>().seconds = Num(effect, "destroyAfter", 0, src);
}

void SkillPrefabs::BuildProp(GameObject& root, const json& prop, std::string_view src) {
    auto& sp = root.AddComponent<SkillProp>();
    content::Read(prop, "showTime", sp.showTime, src);
    content::Read(prop, "endTime", sp.endTime, src);
    content::Read(prop, "attachPart", sp.attachPart, src);
    // The visible pieces sit on a child so that SkillProp can switch them off while the root,
    // where it counts the time, stays active.
    GameObject& visible = GameObject::Create("Prop", &root.transform());
    Vector3 pos(0), euler(0);
    content::Read(prop, "position", pos, src);
    content::Read(prop, "rotation", euler, src);
    visible.transform().SetLocalPosition(pos);
    visible.transform().SetLocalEulerAngles(euler);
    if (auto it = prop.find("look"); it != prop.end()) BuildLook(visible, *it, src);
    sp.propObject = &visible;
}

// --- the skill object --------------------------------------------------------------------------------

void SkillPrefabs::Build(GameObject& root, const SkillTemplateData& d) {
    // Works on references into d, which must stay alive for the whole call; the lambda in Register
    // sees to that by sharing ownership.
    const json& j = *d.json;
    const std::string& src = d.path;
    root.SetLayer(SkillLayers::kSkill);

    auto& body = root.AddComponent<engine::Rigidbody>();
    {
        const json* b = Block(j, "Rigidbody");
        // The body is added even without a "Rigidbody" block, and then is kinematic, free of
        // gravity and of mass 1.
        bool kinematic = true, gravity = false;
        float mass = 1;
        if (b) {
            content::Read(*b, "isKinematic", kinematic, src);
            content::Read(*b, "useGravity", gravity, src);
            content::Read(*b, "mass", mass, src);
        }
        body.SetIsKinematic(kinematic);
        body.SetUseGravity(gravity);
        body.SetMass(mass > 0 ? mass : 1);
        // Keeps physics from turning the skill or pushing it along Z, so it stays in the X-Y plane
        // of the fight.
        body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionZ);
        if (kinematic) body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    }

    // Must come before the parts below, which store a reference to it.
    Skill& skill = root.AddComponent<Skill>();
    ApplySkillFields(skill, d);

    if (auto it = j.find("look"); it != j.end()) BuildLook(root, *it, src);

    // Links skill and hit box both ways. It has to run before the Skill_FrostSpike block, which
    // takes its collider from skill.hitBox.
    if (const json* b = Block(j, "SkillHitBox")) {
        GameObject& g = Holder(root, *b, src);
        engine::Collider& col = MakeCollider(g, *b, true, src);
        auto& box = g.AddComponent<SkillHitBox>();
        box.skill = &skill;
        box.hitCollider = &col;
        skill.hitBox = &box;
    }
    if (const json* b = Block(j, "Solid")) {
        GameObject& g = Holder(root, *b, src);
        engine::Collider& col = MakeCollider(g, *b, false, src);
        col.material().bounciness = Num(*b, "bounciness", 0, src);
        // One "friction" value sets both the moving and the resting friction.
        col.material().dynamicFriction = Num(*b, "friction", 0.6f, src);
        col.material().staticFriction = Num(*b, "friction", 0.6f, src);
    }
    if (const json* b = Block(j, "SkillMovePlayer")) {
        auto& mover = root.AddComponent<SkillMovePlayer>();
        mover.skill = &skill;
        content::Read(*b, "forwardSpeed", mover.forwardSpeed, src);
        content::Read(*b, "upSpeed", mover.upSpeed, src);
    }
    if (const json* b = Block(j, "SkillTriggerOnContact")) {
        auto& mine = root.AddComponent<SkillTriggerOnContact>();
        mine.skill = &skill;
        content::Read(*b, "radius", mine.radius, src);
        if (auto it = b->find("triggerLayer"); it != b->end() && it->is_array()) {
            // Layer numbers become bits: [8, 10] gives 256 + 1024 = 1280. Entries outside 0 to 31
            // are skipped, as they have no bit in the mask. An empty list gives 0, while a missing
            // list keeps the component's default.
            int mask = 0;
            for (const json& l : *it)
                if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) mask |= 1 << l.get<int>();
            mine.triggerLayer = mask;
        }
        // The suffix repeats the block name listed in kTriggerBlocks, so an effect written in
        // place is found under the path Register gave it.
        mine.triggerEffect = EffectRef(*b, "triggerEffect", d.path + "/SkillTriggerOnContact");
        content::Read(*b, "sfx_Trigger", mine.sfx_Trigger, src);
        content::Read(*b, "sfx_TriggerVolume", mine.sfx_TriggerVolume, src);
        content::Read(*b, "lifeTime", mine.lifeTime, src);
    }
    if (const json* b = Block(j, "Skill_FrostSpike")) {
        auto& spike = root.AddComponent<Skill_FrostSpike>();
        spike._skill = &skill;
        content::Read(*b, "_speed", spike._speed, src);
        content::Read(*b, "_dropSpeed", spike._dropSpeed, src);
        // The trail is built right here as a child, not registered as an effect, so it has no path
        // and must be written in place.
        if (const json* trail = Block(*b, "trail")) {
            GameObject& t = GameObject::Create("Trail", &root.transform());
            auto& ps = t.AddComponent<engine::ParticleSystem>();
            ApplyParticles(ps, *trail, src);
            spike._effect = &ps;
        }
        // The cast gives null for a sphere or capsule hit box, so _coll is set only for a box.
        if (skill.hitBox) spike._coll = dynamic_cast<engine::BoxCollider*>(skill.hitBox->hitCollider.get());
    }
    if (const json* b = Block(j, "SkillLaunch")) {
        auto& launch = root.AddComponent<SkillLaunch>();
        launch.skill = &skill;
        std::string mode = "sky";
        content::Read(*b, "mode", mode, src);
        if (mode == "behind") launch.mode = SkillLaunch::Mode::Behind;
        else if (mode == "lob") launch.mode = SkillLaunch::Mode::Lob;
        else if (mode == "sky") launch.mode = SkillLaunch::Mode::Sky;
        else engine::Log::Warning("[skill] {}: unknown SkillLaunch mode {}; using sky", src, mode);
        content::Read(*b, "height", launch.height, src);
        content::Read(*b, "burst", launch.burst, src);
        launch.burstEffect = EffectRef(*b, "burstEffect", d.path + "/SkillLaunch");
        content::Read(*b, "offset", launch.offset, src);
        content::Read(*b, "flightTime", launch.flightTime, src);
        content::Read(*b, "reach", launch.reach, src);
    }
    if (Block(j, "Skill_Invisible")) {
        // Gets a child of its own because this part moves to the user while it works; the root and
        // its Skill stay behind.
        GameObject& g = GameObject::Create("Invisible", &root.transform());
        g.AddComponent<Skill_Invisible>().skill = &skill;
    }
    if (const json* b = Block(j, "Skill_SteelTitan")) {
        GameObject& g = GameObject::Create("SteelTitan", &root.transform());
        auto& titan = g.AddComponent<Skill_SteelTitan>();
        titan.skill = &skill;
        Vector4 color(0.62f, 0.66f, 0.72f, 1);
        content::Read(*b, "color", color, src);
        // Overrides any alpha given in "color", so that w times kAlphaScale comes to 1.
        color.w = 1.0f / Skill_SteelTitan::kAlphaScale;
        auto mat = engine::Material::Create(engine::ShaderKind::Lit, "steel_titan");
        mat->SetColor("_BaseColor", color);
        mat->SetFloat("_Alpha", 0);
        mat->SetFloat("_Smoothness", Num(*b, "smoothness", 0.9f, src));
        titan.mat_steelTitan = mat;
    }
    // Last: the delayed blast makes the skill harmless as it wakes, and hides a part built above.
    if (const json* b = Block(j, "SkillTrigger")) {
        auto& trigger = root.AddComponent<skill::SkillTrigger>();
        trigger.skill = &skill;
        content::Read(*b, "triggerTime", trigger.triggerTime, src);
        trigger.triggerEffect = EffectRef(*b, "triggerEffect", d.path + "/SkillTrigger");
        content::Read(*b, "sfx_Trigger", trigger.sfx_Trigger, src);
        content::Read(*b, "sfx_TriggerVolume", trigger.sfx_TriggerVolume, src);
        std::string hidden;
        content::Read(*b, "hiddenObjectAfterTrigger", hidden, src);
        if (!hidden.empty()) {
            // The name is looked up among children that already exist, so the look and the named
            // holders have to be built by now. A name not found is reported and nothing gets
            // hidden.
            if (engine::Transform* t = root.transform().Find(hidden)) trigger.hiddenObjectAfterTrigger = &t->gameObject();
            else engine::Log::Warning("[skill] {}: no part named {} to hide", src, hidden);
        }
    }
}

// --- registration ----------------------------------------------------------------------------------

bool SkillPrefabs::Register(int id) {
    // Unreadable data ends here, before anything is registered for this id.
    std::shared_ptr<const SkillTemplateData> data = SkillLibrary::Get(id);
    if (!data) return false;
    const json& f = data->skillFields();
    for (const char* key : kEffectFields) RegisterInlineEffect(f, key, data->path);
    for (const char* block : kTriggerBlocks)
        if (const json* b = Block(*data->json, block)) RegisterInlineEffect(*b, "triggerEffect", data->path + "/" + block);
    for (const char* block : kBurstBlocks)
        if (const json* b = Block(*data->json, block)) RegisterInlineEffect(*b, "burstEffect", data->path + "/" + block);
    if (!data->skillProp.empty()) {
        // Copied for the lambda below, as with inline effects.
        json prop = f["skillProp"];
        std::string path = data->skillProp;
        engine::Prefabs::Register(path, [prop, path](GameObject& root) { BuildProp(root, prop, path); });
    }
    // The shared pointer in the capture keeps the template data alive for as long as the builder
    // stays registered.
    engine::Prefabs::Register(data->path, [data](GameObject& root) { Build(root, *data); });
    return true;
}

int SkillPrefabs::RegisterAll() {
    // The shared file is optional: if it is missing or not an object, the skills are still
    // registered.
    if (auto shared = engine::Resources::LoadJson(kSharedEffects); shared && shared->is_object()) {
        for (const auto& [name, effect] : shared->items()) {
            std::string path = std::string(kEffectsPrefix) + name;
            // A copy, because the loaded file is released at the end of this block while the
            // builder lives on.
            json e = effect;
            engine::Prefabs::Register(path, [e, path](GameObject& root) { BuildEffect(root, e, path); });
        }
    }
    int n = 0;
    // Counts successes only: of three ids with one unreadable, the result is 2.
    for (int id : SkillLibrary::ListIds()) n += Register(id) ? 1 : 0;
    engine::Log::Info("[skill] {} skill templates registered", n);
    return n;
}

}  // namespace gameplay
