/*
 * Runs one skill use at a time, from the choice of a slot to the start of its cooldown. UseSkill
 * checks the fighter and the slot, aims, then starts a time-out and a routine that plays the
 * clip's events. Those events come back, through the relay when there is one, as FireSkill, which
 * takes the skill object from the pool and sets it up, and as OnAnimationEnded. The end event, the
 * time-out and a knock all lead to EndSkill, which clears isUsing, stops both routines and frees
 * _currentSlot.
 */
#include "game/skill/player_skill.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "game/fighter/cooldown.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_animation_event.hpp"
#include "game/fighter/player_character.hpp"
#include "game/fighter/player_state.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/skill/skill.hpp"
#include "game/skill/skill_launch.hpp"
#include "game/skill/skill_pool.hpp"
#include "game/skill/skill_prop.hpp"
#include "game/skill/skill_targets.hpp"

namespace gameplay {

using engine::Vector3;

void PlayerSkill::Awake() {
    _player = GetComponent<Player>();
    if (Player* p = _player.get()) {
        p->event_KnockStart.Add(this, &PlayerSkill::EndSkill);
        // UseSkill may look _player up again, so the player whose event was joined is remembered
        // apart; OnDestroy must leave that same one.
        _boundPlayer = p;
    }
    _cooldown = &gameObject().AddComponent<Cooldown>();
    _pool = &gameObject().AddComponent<SkillPool>();
    playerAnimationEvent = GetComponentInChildren<PlayerAnimationEvent>(true);
    if (PlayerAnimationEvent* relay = playerAnimationEvent.get()) {
        relay->OnSkillFired.Add(this, &PlayerSkill::FireSkill);
        relay->OnSkillEnded.Add(this, &PlayerSkill::OnAnimationEnded);
    }
}

// The skill objects are made once the fighters are set up, not at each slot's filling: made
// then, they come after everything a battle sets up, in the passes, as copies made on the spot do.
void PlayerSkill::Start() {
    // Slots filled before this point are prepared by the loop below; once the flag is set, SetSlot
    // prepares each new skill itself.
    _started = true;
    for (const SlotInfo& s : _slots) PrepareSkillObject(s);
}

void PlayerSkill::PrepareSkillObject(const SlotInfo& s) {
    SkillPool* pool = _pool.get();
    // A slot may have no skill, either skipped over when the list grew or set with a null
    // template, and then there is nothing to make ahead.
    if (!pool || !s.skill) return;
    pool->Prepare(s.skill->path);
    if (!s.skill->skillProp.empty()) pool->PrepareProp(s.skill->skillProp);
}

void PlayerSkill::OnDestroy() {
    if (Player* p = _boundPlayer.get()) p->event_KnockStart.RemoveAll(this);
    if (PlayerAnimationEvent* relay = playerAnimationEvent.get()) {
        relay->OnSkillFired.RemoveAll(this);
        relay->OnSkillEnded.RemoveAll(this);
    }
}

bool PlayerSkill::godMode() {
    Player* p = _player.get();
    return p && p->state().isGod;
}

// The pointer leads into _slots, so it must not be held across a SetSlot call that grows the
// vector and may move its elements.
PlayerSkill::SlotInfo* PlayerSkill::current() {
    if (_currentSlot < 0 || _currentSlot >= slotCount()) return nullptr;
    return &_slots[static_cast<std::size_t>(_currentSlot)];
}

// --- slots -----------------------------------------------------------------------------------------

void PlayerSkill::SetSlot(int slot, std::shared_ptr<const SkillTemplateData> skill, int lv) {
    if (slot < 0) {
        engine::Log::Warning("no skill slot {}", slot);
        return;
    }
    while (slotCount() <= slot) _slots.emplace_back();
    // The list has grown to reach the index: setting slot 3 on an empty list makes four slots,
    // with 0 to 2 left without a skill at level 1.
    SlotInfo& s = _slots[static_cast<std::size_t>(slot)];
    s.skill = std::move(skill);
    s.lv = lv;
    // A null template empties the slot. Its cooldown component and cooldownTime stay as they were,
    // ready to be overwritten by the next skill.
    if (!s.skill) return;
    if (const SkillClip* clip = s.skill->skillAnimation.get()) {
        // _player may still be unset here, so the component is looked up for this call only and
        // not stored.
        Player* p = _player ? _player.get() : GetComponent<Player>();
        if (PlayerCharacter* character = p ? p->playerCharacter.get() : nullptr)
            if (engine::Animator* animator = character->animator()) animator->Prepare(clip->pose);
    }
    // The cooldown component is made once per slot and kept when another skill takes the slot;
    // only its name and the slot's time change.
    if (!s.cooldown) s.cooldown = &gameObject().AddComponent<Cooldown>();
    s.cooldown->_name = s.skill->name();
    s.cooldownTime = SkillManager::CooldownByLevel(lv, s.skill->cooldownTimes, s.skill->rarity);
    if (_started) PrepareSkillObject(s);
}

void PlayerSkill::SetSlot(int slot, const SkillTemplate& skill, int lv) {
    // The id is tried first and the path only when the id finds nothing. A miss on both still goes
    // on to the other SetSlot with null, so the slot's former skill is removed.
    std::shared_ptr<const SkillTemplateData> data = SkillLibrary::Get(skill.id);
    if (!data && !skill.path.empty()) data = SkillLibrary::Get(skill.path);
    if (!data) engine::Log::Warning("[gameplay] skill {} has no template; slot {} stays empty", skill.id, slot);
    SetSlot(slot, std::move(data), lv);
}

const PlayerSkill::SlotInfo* PlayerSkill::GetSlotInfo(int slot) const {
    // GetSkill, GetCooldown and currentSkill rely on this range check: with _currentSlot at -1
    // they get null instead of reading outside the list.
    if (slot < 0 || slot >= slotCount()) return nullptr;
    return &_slots[static_cast<std::size_t>(slot)];
}

const SkillTemplateData* PlayerSkill::GetSkill(int slot) const {
    const SlotInfo* s = GetSlotInfo(slot);
    return s ? s->skill.get() : nullptr;
}

Cooldown* PlayerSkill::GetCooldown(int slot) const {
    const SlotInfo* s = GetSlotInfo(slot);
    return s ? s->cooldown.get() : nullptr;
}

const SkillTemplateData* PlayerSkill::currentSkill() const { return GetSkill(_currentSlot); }

float PlayerSkill::coolingDownProgress() const { return _cooldown ? _cooldown->progress() : 1; }

bool PlayerSkill::IsUsingSelfSkill() const {
    const SkillTemplateData* s = currentSkill();
    return isUsing && s && s->skillType == SkillType::Self;
}

// --- a use -------------------------------------------------------------------------------------------

bool PlayerSkill::UseSkill(int slot) {
    Player* p = _player.get();
    if (!p) _player = p = GetComponent<Player>();
    // isUsing is what keeps uses from overlapping: a second call during a use is refused before it
    // can touch _currentSlot or the target.
    if (!p || !p->IsAttackable() || p->IsLedgeGrabbing() || p->IsDashing() || isUsing) return false;
    if (slot < 0 || slot >= slotCount()) {
        engine::Log::Warning("no skill slot {}", slot);
        return false;
    }
    _currentSlot = slot;
    SlotInfo& s = _slots[static_cast<std::size_t>(slot)];
    if (s.cooldown && s.cooldown->isCoolingDown) return false;
    if (!s.skill) {
        engine::Log::Warning("no skill in slot {}", slot);
        _currentSlot = -1;
        return false;
    }

    // From here on the use has begun, and it must finish through EndSkill, or isUsing would block
    // later uses.
    isUsing = true;
    target = nullptr;
    // The facing is the fallback direction, kept when the skill aims at nobody, when no target is
    // found or when the target stands exactly at the user's position.
    _firedDir = p->facing();
    switch (s.skill->skillType) {
        case SkillType::Closed: target = SkillTargets::Closest(*p); break;
        case SkillType::Random:
            engine::Log::Info("FindTarget");
            target = SkillTargets::Random(*p);
            break;
        case SkillType::Self:
        case SkillType::NoTarget: break;
    }
    if (engine::Transform* t = target.get()) {
        Vector3 d = engine::Normalized(t->position() - p->transform().position());
        if (engine::SqrMagnitude(d) > 0) {
            _firedDir = d;
            p->SetFaceDirection(d);
        }
    }

    // A skill without a clip still gets a time-out, of 0.6 s, so that the use ends although no
    // clip events are played for it.
    std::shared_ptr<const SkillClip> clip = s.skill->skillAnimation;
    float length = clip ? clip->length : 0.6f;
    // The handles are about to be overwritten. A routine left over from an earlier use could no
    // longer be stopped and might end this one.
    StopUseRoutines();
    _timeOut = StartRoutine(TimeOut(length));
    PlayerCharacter* character = p->playerCharacter.get();
    if (character) character->PlaySkill(clip ? clip->pose : nullptr);
    event_animationStart.Raise();
    if (driveClipEvents && clip) _clipEvents = StartRoutine(PlayClipEvents(clip));

    if (!s.skill->skillProp.empty() && character) {
        engine::Transform* at = character->AttachPoint(s.skill->propAttachPart);
        // When the character has no such attach point, the prop hangs on the character itself.
        if (!at) at = &character->transform();
        SkillPool* pool = _pool.get();
        if (engine::GameObject* prop = pool ? pool->TakeProp(s.skill->skillProp, at) : engine::Instantiate(s.skill->skillProp, at))
            if (auto* sp = prop->GetComponent<SkillProp>()) sp->Show();
    }
    return true;
}

void PlayerSkill::FireSkill() {
    SlotInfo* s = current();
    Player* p = _player.get();
    // An event that arrives outside a use, for instance after a knock has ended it, creates
    // nothing.
    if (!s || !s->skill || !p || !isUsing) return;
    const engine::Vector3 at = p->center();
    const engine::Quaternion facing = engine::LookRotation(p->facing());
    SkillPool* pool = _pool.get();
    engine::GameObject* obj = pool ? pool->Take(s->skill->path, at, facing) : engine::Instantiate(s->skill->path, at, facing);
    if (!obj) return;
    if (Skill* skill = obj->GetComponent<Skill>()) {
        // Owner, level and target belong to this use and are set on the object each time, since a
        // pooled copy carries none of them over.
        skill->SetOwner(p);
        skill->skillLevel = s->lv;
        skill->target = target.get();
    }
    if (s->skill->skillType != SkillType::Self)
        if (engine::Transform* t = target.get()) {
            // The target may have moved since UseSkill, so the object's direction is worked out
            // anew while the user turns to the direction stored then. With the user at (0, 0, 0)
            // and the target at (4, 0, 0), d is (1, 0, 0), and the object moves 0.5 along x and
            // turns that way.
            Vector3 d = engine::Normalized(t->position() - p->transform().position());
            p->SetFaceDirection(_firedDir);
            if (engine::SqrMagnitude(d) > 0) {
                obj->transform().SetPosition(obj->transform().position() + d * 0.5f);
                obj->transform().SetRotation(engine::LookRotation(d));
            }
        }
    // Launching comes last because the owner, the target and the final position must be in place
    // by then.
    if (auto* launch = obj->GetComponent<SkillLaunch>()) launch->Launch();
    _lastFired = obj;
}

void PlayerSkill::OnAnimationEnded() {
    StopRoutine(_timeOut);
    // Raised before EndSkill, while isUsing and _currentSlot still describe the use that is
    // ending.
    event_animationEnd.Raise();
    EndSkill();
}

void PlayerSkill::CheckAnimationNotEnd() {
    if (!isUsing) return;
    engine::Log::Info("skill animate not ended");
    event_animationEnd.Raise();
    EndSkill();
}

void PlayerSkill::EndSkill() {
    isUsing = false;
    // A use that ended early (a knock) must neither fire later nor time out the next use.
    StopUseRoutines();
    // Clearing _currentSlot after the cooldown starts makes a second EndSkill find no slot, so the
    // cooldown isn't started over. In god mode the slot waits 0.15 s instead of its own time.
    if (SlotInfo* s = current()) {
        if (Cooldown* cd = s->cooldown.get()) cd->StartCooldown(godMode() ? kGodUseCooldown : s->cooldownTime);
        _currentSlot = -1;
    }
}

void PlayerSkill::StartCooldown() {
    // Unlike EndSkill, this puts every slot that has a cooldown on it, used or not, and leaves a
    // running use alone.
    bool god = godMode();
    for (SlotInfo& s : _slots)
        if (Cooldown* cd = s.cooldown.get()) cd->StartCooldown(god ? kGodRestartCooldown : s.cooldownTime);
}

void PlayerSkill::StopUseRoutines() {
    StopRoutine(_timeOut);
    StopRoutine(_clipEvents);
}

engine::Routine PlayerSkill::TimeOut(float seconds) {
    co_await engine::Wait(seconds);
    CheckAnimationNotEnd();
}

engine::Routine PlayerSkill::PlayClipEvents(std::shared_ptr<const SkillClip> clip) {
    // Waits are the gaps between event times: events at 0.2 and 0.6 wait 0.2 s, then 0.4 s. This
    // needs the events sorted by time, as SkillClip::FromJson leaves them. The clip is held by
    // value, so it outlives a change of the slot's skill during a wait.
    float elapsed = 0;
    for (const SkillClip::ClipEvent& e : clip->events) {
        co_await engine::Wait(e.time - elapsed);
        elapsed = e.time;
        // The use may have ended during the wait, and the remaining events must not act on a later
        // one.
        if (!isUsing) co_return;
        PlayerAnimationEvent* relay = playerAnimationEvent.get();
        if (e.function == SkillClip::kFire) {
            // The relay leads back to the handlers joined in Awake; without a relay they are
            // called directly.
            if (relay) relay->FireSkill();
            else FireSkill();
        } else if (e.function == SkillClip::kEnd) {
            if (relay) relay->SkillEnd();
            else OnAnimationEnded();
        }
    }
}

}  // namespace gameplay
