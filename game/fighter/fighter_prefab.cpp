/*
 * Assembles the fighter in code and registers its prefabs, each a name paired with a build
 * function. BuildPlayer puts the body, state, skills and other logic components on the root, then
 * adds child objects for the figure, the attack area and the hurt box, linking the figure and the
 * hurt box to Player. BuildPlayerControl and BuildGodMode fill roots of their own, and Player is
 * given only the name of the god-mode prefab.
 */
#include "game/fighter/fighter_prefab.hpp"

#include <utility>

#include "game/fighter/aim_arrow.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/fighter/dummy_prefab.hpp"
#include "game/fighter/hurt_box.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_attack_area.hpp"
#include "game/fighter/player_character.hpp"
#include "game/fighter/player_control.hpp"
#include "game/fighter/player_effect.hpp"
#include "game/fighter/player_equipment.hpp"
#include "game/fighter/player_god_mode.hpp"
#include "game/fighter/player_state.hpp"
#include "game/fighter/stick_figure.hpp"
#include "game/ports/skill_port.hpp"

namespace gameplay {

void FighterPrefab::Register() {
    engine::Prefabs::Register(kPlayer, BuildPlayer);
    engine::Prefabs::Register(kPlayerControl, BuildPlayerControl);
    engine::Prefabs::Register(kGodMode, BuildGodMode);
    DummyPrefab::Register();
}

void FighterPrefab::BuildPlayer(engine::GameObject& root) {
    using engine::Vector3;
    root.SetTag("Player");
    root.SetLayer(PhysicsLayers::kPlayer);

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(1);
    // Physics may move the fighter in x and y only and may not turn it, so it stays upright in its
    // plane.
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionZ);

    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(kCapsuleRadius);
    capsule.SetHeight(kCapsuleHeight);
    // Half the height up, the capsule's lower end sits at the root's origin.
    capsule.SetCenter(Vector3(0, kCapsuleHeight / 2, 0));
    // Its own material: a knock makes this fighter bouncy, and nobody else.
    auto& material = capsule.material();
    material.name = "fighter";
    material.bounciness = 0;

    auto& state = root.AddComponent<PlayerState>();
    // The skill component comes through a port, so this code needs no knowledge of its type; with
    // no hook set, the fighter is built without one.
    if (const auto& addSkillComponent = SkillPort::Current().addSkillComponent) {
        addSkillComponent(root);
    } else {
        static bool said = false;  // once: every fighter of the scene would say the same
        if (!std::exchange(said, true)) engine::Log::Warning("[gameplay] fighter template built without a skill component");
    }
    root.AddComponent<PlayerEquipment>();
    auto& effect = root.AddComponent<PlayerEffect>();
    auto& player = root.AddComponent<Player>();
    // The link is made here because Player does not exist yet when PlayerState is added.
    state.player = &player;
    player.pf_godMode = kGodMode;

    // The visual stick figure with its animator and attachment points.
    auto& characterObj = engine::GameObject::Create("Character", &root.transform());
    PlayerCharacter& character = StickFigure::Build(characterObj);
    player.playerCharacter = &character;
    StickFigure::BuildEffects(root, effect);

    // The attack area pivots at the body's centre, so turning it to the attack direction keeps the
    // volume ahead of the fighter whatever the direction.
    auto& areaObj = engine::GameObject::Create("AttackArea", &root.transform());
    areaObj.SetTag("AttackArea");
    areaObj.SetLayer(PhysicsLayers::kHitVolume);
    areaObj.transform().SetLocalPosition(Vector3(0, kCapsuleHeight / 2, 0));
    auto& areaCol = areaObj.AddComponent<engine::SphereCollider>();
    areaCol.SetRadius(0.5f);
    // The sphere sits off centre along local z, reaching 0.65 ahead of the pivot and 0.35 behind,
    // so turning the pivot swings the volume round.
    areaCol.SetCenter(Vector3(0, 0, 0.15f));
    areaCol.SetIsTrigger(true);
    areaObj.AddComponent<PlayerAttackArea>();

    auto& hurtObj = engine::GameObject::Create("HurtBox", &root.transform());
    hurtObj.SetLayer(PhysicsLayers::kHitVolume);
    auto& hurtCol = hurtObj.AddComponent<engine::CapsuleCollider>();
    hurtCol.SetRadius(0.35f);
    // The centre matches the body capsule's, so the extra 0.1 adds 0.05 at the top and 0.05 at the
    // bottom.
    hurtCol.SetHeight(kCapsuleHeight + 0.1f);
    hurtCol.SetCenter(Vector3(0, kCapsuleHeight / 2, 0));
    hurtCol.SetIsTrigger(true);
    player._hurtbox = &hurtObj.AddComponent<HurtBox>();
}

void FighterPrefab::BuildPlayerControl(engine::GameObject& root) {
    auto& control = root.AddComponent<PlayerControl>();
    // Build makes the whole arrow under this root, but the control's _arrow gets just the shaft,
    // the line that Show leaves unplaced.
    control._arrow = AimArrow::Build(root).shaft;
    // A third of the screen's height (on a phone held upright) is a full-strength drag.
    control.m_DragPerScreenHeight = 3;
}

void FighterPrefab::BuildGodMode(engine::GameObject& root) { root.AddComponent<PlayerGodMode>(); }

}  // namespace gameplay
