/*
 * Builds the practice dummy and swings it back upright. Build gives the root a rigid body that can
 * only turn about z, a solid box, the spring, the visible shapes, a separate trigger for hits and
 * the PlayerDummy component with its two icons. At each physics step DummySpring reads the lean
 * and turning speed of that body and answers with a torque. Register makes Build available under
 * kPath.
 */
#include "game/fighter/dummy_prefab.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/fighter/hurt_box.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/fighter/player_dummy.hpp"

namespace gameplay {

using engine::Vector3;
using engine::Vector4;

void DummySpring::FixedUpdate() {
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body || body->isKinematic()) return;
    // The lean about z, in (-pi, pi].
    Vector3 up = transform().up();
    // For a turn by a about z, up is (-sin a, cos a), so this gives back a: up at (-1, 0) yields
    // pi / 2.
    float angle = std::atan2(-up.x, up.y);
    float w = body->angularVelocity().z;
    // At rest with a lean of 0.5 the defaults give -20, back towards zero. Damping of 4 is well
    // below the critical 2 * sqrt(40), about 12.6, so the bag swings past upright before it
    // settles.
    float accel = -stiffness * angle - damping * w;
    // VelocityChange ignores the body's inertia, so the acceleration is multiplied by the step to
    // give a change in speed.
    body->AddTorque(Vector3(0, 0, accel * engine::Time::fixedDeltaTime()), engine::ForceMode::VelocityChange);
}

namespace {
engine::GameObject& Shape(engine::PrimitiveType type, const char* name, engine::Transform& parent, Vector3 pos,
                          Vector3 scale, Vector4 color) {
    auto& g = engine::CreatePrimitive(type, name, &parent);
    g.transform().SetLocalPosition(pos);
    g.transform().SetLocalScale(scale);
    g.GetComponent<engine::MeshRenderer>()->material().SetColor("_BaseColor", color);
    return g;
}

// A rising arrow: a shaft and a head, in UI-like units (the holder is scaled by 0.01).
engine::GameObject& UpIcon(const char* name, engine::Transform& holder, Vector4 color) {
    auto& icon = engine::GameObject::Create(name, &holder);
    Shape(engine::PrimitiveType::Box, "Shaft", icon.transform(), {0, 20, 0}, {18, 40, 6}, color);
    auto& head = Shape(engine::PrimitiveType::Box, "Head", icon.transform(), {0, 46, 0}, {32, 32, 6}, color);
    // With the square standing on a corner, its upper half forms the arrow's point and its lower
    // half overlaps the shaft.
    head.transform().SetLocalEulerAngles({0, 0, 45});
    icon.SetActive(false);
    return icon;
}
}  // namespace

void DummyPrefab::Register() { engine::Prefabs::Register(kPath, Build); }

void DummyPrefab::Build(engine::GameObject& root) {
    root.SetLayer(PhysicsLayers::kDefault);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetAngularDrag(0.5f);
    body.SetConstraints(engine::RigidbodyConstraints::FreezePosition | engine::RigidbodyConstraints::FreezeRotationX |
                        engine::RigidbodyConstraints::FreezeRotationY);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize({0.6f, 1.6f, 0.6f});
    box.SetCenter({0, 0.9f, 0});
    root.AddComponent<DummySpring>();

    Shape(engine::PrimitiveType::Cylinder, "Post", root.transform(), {0, 0.1f, 0}, {0.12f, 0.1f, 0.12f}, {0.35f, 0.3f, 0.25f, 1});
    Shape(engine::PrimitiveType::Capsule, "Bag", root.transform(), {0, 0.95f, 0}, {0.6f, 0.7f, 0.6f}, {0.85f, 0.2f, 0.18f, 1});
    Shape(engine::PrimitiveType::Cylinder, "Band", root.transform(), {0, 1.05f, 0}, {0.62f, 0.06f, 0.62f}, {0.95f, 0.95f, 0.9f, 1});

    auto& hurtObj = engine::GameObject::Create("HurtBox", &root.transform());
    hurtObj.SetLayer(PhysicsLayers::kHitVolume);
    auto& hurtCol = hurtObj.AddComponent<engine::CapsuleCollider>();
    hurtCol.SetRadius(0.4f);
    hurtCol.SetHeight(1.7f);
    // The capsule spans 0.05 to 1.75 in height, slightly beyond the solid box at 0.1 to 1.7.
    hurtCol.SetCenter({0, 0.9f, 0});
    hurtCol.SetIsTrigger(true);
    hurtObj.AddComponent<HurtBox>();

    auto& dummy = root.AddComponent<PlayerDummy>();
    auto& holder = engine::GameObject::Create("Icons", &root.transform());
    holder.transform().SetLocalPosition({0, 2.1f, 0});
    // This brings the icons' units down to the dummy's size: a shaft 40 long becomes 0.4.
    holder.transform().SetLocalScale(Vector3(0.01f));
    dummy._iconAtkUp = &UpIcon("AttackUp", holder.transform(), {1, 0.45f, 0.2f, 1});
    dummy._iconDefUp = &UpIcon("DefenseUp", holder.transform(), {0.25f, 0.6f, 1, 1});
}

}  // namespace gameplay
