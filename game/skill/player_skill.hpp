#pragma once
// PlayerSkill: a fighter's skill slots, each with a skill template, a level and its own cooldown,
// and the one skill use at a time. A use plays the skill's clip on the fighter, who hovers; the
// clip's fire event creates the skill object and its end event finishes the use and starts the
// slot's cooldown. The skill objects are made ahead, once the fighter is set up, and used again
// (SkillPool).
#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/fighter/player_skill_base.hpp"
#include "game/progress/skill_info.hpp"
#include "game/skill/skill_template_data.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace gameplay {

class Cooldown;
class Player;
class PlayerAnimationEvent;
class SkillPool;

class PlayerSkill : public PlayerSkillBase {
public:
    struct SlotInfo {
        std::shared_ptr<const SkillTemplateData> skill;
        int lv = 1;
        float cooldownTime = 0;
        engine::Ref<Cooldown> cooldown;
    };

    // The slot plays the clip's "FireSkill" and "SkillEnd" events itself at their times, through
    // the character's animation-event relay (the pose the animator plays carries no events).
    static inline bool driveClipEvents = true;

    static constexpr float kGodUseCooldown = 0.15f;
    static constexpr float kGodRestartCooldown = 0.2f;

    engine::Ref<Cooldown> _cooldown;
    engine::Ref<Player> _player;
    engine::Ref<engine::Transform> target;
    engine::Vector3 _firedDir{0};
    engine::Ref<PlayerAnimationEvent> playerAnimationEvent;
    std::vector<SlotInfo> _slots;
    int _currentSlot = -1;  // index into _slots, -1 for none

    void SetSlot(int slot, std::shared_ptr<const SkillTemplateData> skill, int lv);
    // The collection's handle of a template (SkillManager::GetSkillByID, GamePlayManager::GetAISkill).
    void SetSlot(int slot, const SkillTemplate& skill, int lv);
    bool UseSkill(int slot);
    void StartCooldown() override;
    void EndSkill() override;
    bool IsUsingSelfSkill() const override;

    const SkillTemplateData* GetSkill(int slot) const;
    Cooldown* GetCooldown(int slot) const;
    const SlotInfo* GetSlotInfo(int slot) const;
    const SkillTemplateData* currentSkill() const;
    int slotCount() const { return static_cast<int>(_slots.size()); }
    float coolingDownProgress() const;

    void FireSkill();
    void OnAnimationEnded();
    void CheckAnimationNotEnd();

    // The skill object of the latest fire event (null once it is gone: destroyed, or back in the pool).
    engine::GameObject* lastFired() const {
        engine::GameObject* g = _lastFired.get();
        return g && g->activeSelf() ? g : nullptr;
    }
    SkillPool* pool() const { return _pool.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine TimeOut(float seconds);
    engine::Routine PlayClipEvents(std::shared_ptr<const SkillClip> clip);
    void StopUseRoutines();
    void PrepareSkillObject(const SlotInfo& s);
    bool godMode();
    SlotInfo* current();

    engine::RoutineHandle _timeOut;
    engine::RoutineHandle _clipEvents;
    engine::Ref<engine::GameObject> _lastFired;
    engine::Ref<Player> _boundPlayer;
    engine::Ref<SkillPool> _pool;
    bool _started = false;
};

}  // namespace gameplay
