#pragma once
// Skill: the root component of a skill object, a copy of a skill template created at its user.
// Its fields say how the copy behaves: it may fly along its facing, stay on its user's centre, end
// by itself after its lifetime, and deal damage through its hit box at its user's level.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/skill/skill_clip.hpp"
#include "game/skill/kept_copies.hpp"
#include "game/skill/skill_effects.hpp"
#include "game/skill/skill_types.hpp"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace gameplay {

class Player;
class SkillHitBox;
class SkillMovePlayer;
class SkillPool;

class Skill : public engine::Component, public ISkill, public KeptCopies::Reusable {
public:
    enum class ImpactDirection { Facing = 0, Center = 1, Up = 2, Down = 3 };

    // Every hit a skill lands on a fighter: the skill, the victim and the damage it took (0 or
    // less when the hit dealt nothing). For tools that weigh the skills; the game reads nothing.
    static inline engine::Event<const Skill&, Player&, float> onHitFighter;

    int _id = 0;
    int _rarity = 0;
    int rarity = 1;
    SkillType skillType = SkillType::Closed;
    ImpactDirection _impactDirection = ImpactDirection::Facing;
    bool damageable = true;
    float _damagePoint = 0;
    float _atkImpact = 1;
    float _playerImpactMult = 1;
    float cooldownTimes = 1;
    bool _isMultipleHits = false;
    float _multiHitDelay = 0;
    float _lifeTime = 1;
    float _destroyDelay = 0.1f;
    float _speed = 0;
    bool _speedDownOnContact = false;
    std::shared_ptr<const SkillClip> skillAnimation;
    // Effect templates by resource path; empty for none.
    std::string _muzzleParticle;
    std::string _skillEffect;
    std::string _impactParticle;
    std::string skillProp;
    std::string sfx_Start;  // a sound of the game's sound bank
    float sfx_StartVolume = 0.4f;
    // Carried by the templates, read by nothing: a hit always deals GetDamagePoint(). A spread of
    // 0.8 to 1.2 on top would make the level curve the skill screen shows a promise the fight
    // breaks, and the balance of the AI's one skill harder to read, for little gain in feel.
    bool _randomDamagePoint = false;
    engine::Ref<SkillHitBox> hitBox;
    bool _thruObjects = false;
    bool _particleRotationToDirection = true;
    bool _muzzleParticleRotationToDirection = true;
    int skillLevel = 1;
    bool _damagable = true;
    bool _isSkillEnded = false;
    engine::Ref<Player> _owner;
    // The fighter the use aimed at (none for the skills that aim at nobody), for the skills that
    // come at it from elsewhere than the user (SkillLaunch).
    engine::Ref<engine::Transform> target;
    engine::Ref<SkillMovePlayer> _playerControl;
    engine::Rigidbody* _rigid = nullptr;

    int id() const { return _id; }
    float attack() const { return _damagePoint; }
    float impact() const { return _atkImpact; }
    bool isSkillEnded() const { return _isSkillEnded; }
    Player* owner() const { return _owner.get(); }
    engine::Rigidbody* rb() const { return _rigid; }
    float dps() const { return _damagePoint * (_isMultipleHits && _multiHitDelay > 0 ? 1.0f / _multiHitDelay : 1.0f); }
    std::string skillName() const;

    // The effects this copy created (none before it starts).
    engine::GameObject* skillEffectObject() const { return _skillEffectObj.get(); }
    engine::GameObject* muzzleObject() const { return _muzzleObj.get(); }

    void SetOwner(Player* player) override;
    // Ending: the copy goes after _destroyDelay, destroyed, or back to the pool that keeps it.
    void EndSkill();
    void KeptBy(SkillPool* pool);
    SkillPool* keptBy() const;
    // A part of a skill object that went to live on its user (Skill_Invisible, Skill_SteelTitan)
    // is done: destroyed, or back asleep below its skill object when that is kept.
    static void LetPartGo(engine::Component& part, Skill* skill);
    void KeepBuilt() override;
    void Rearm() override;
    void ShowImpact(engine::Vector3 position);
    float GetDamagePoint() const;
    float GetImpactPoint() const;

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void LeaveEffects();

    SkillEffects::Held _skillEffectObj;
    SkillEffects::Held _muzzleObj;
    engine::Ref<SkillPool> _keptBy;
    float _parkAt = -1;  // game time the kept copy goes back to its pool, once ended
    struct Built {
        bool damageable = true;
        float speed = 0, lifeTime = 1;
    } _built;
};

}  // namespace gameplay
