/*
 * Turns the fighters' events into a list of knock-outs with causes, plus damage, knock-out and
 * avoidance totals per skill slot. Watch subscribes to the events and Stop takes the subscriptions
 * back. In between, each hit updates the victim's Watched entry, and OnOut reads that entry to
 * decide the cause. A fighter's id is its index in _fighters, and _tokens runs parallel to it. For
 * one hit, the damage event has to arrive before the skill or dash event that refines it, because
 * OnDamage clears both marks.
 */
#include "tools/sim/game/knock_out_recorder.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_state.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill.hpp"

namespace sim {

// The subscribed lambdas hold this, so they must be removed before the recorder goes away.
KnockOutRecorder::~KnockOutRecorder() { Stop(); }

void KnockOutRecorder::Watch(const std::vector<gameplay::Player*>& fighters, float releasedAt) {
    // Must come before the lists are cleared: Stop needs the old fighters and tokens to
    // unsubscribe.
    Stop();
    _releasedAt = releasedAt;
    _fighters.clear();
    _tokens.clear();
    _knockOuts.assign(fighters.size() * 16, KnockOut{});  // a battle's worth
    // Reserved after the assign, on each element, because copying an empty string does not carry
    // reserved room along.
    for (KnockOut& k : _knockOuts) k.how.reserve(96);
    _knockOutCount = 0;
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        gameplay::Player* p = fighters[i];
        Watched w;
        w.player = p;
        _fighters.push_back(w);
        Tokens t;
        if (p) {
            const int id = static_cast<int>(i);
            t.hit = p->event_AttackHitTarget.Add([this, id](engine::Vector3) { OnAttackHitTarget(id); });
            // A dash clears the mark but keeps hitAt, so a later self-destruct can still say how
            // long ago the last hit was.
            t.dash = p->event_DashStart.Add([this, id] {
                _fighters[static_cast<std::size_t>(id)].last = Last::None;
            });
            t.respawn = p->event_Respawn.Add([this, id] {
                _fighters[static_cast<std::size_t>(id)].last = Last::None;
                _fighters[static_cast<std::size_t>(id)].hitAt = -1;
            });
            t.out = p->event_OnOut.Add([this, id] { OnOut(id); });
        }
        // Pushed for a null fighter too, with zero tokens, so that _tokens[i] still belongs to
        // _fighters[i].
        _tokens.push_back(t);
    }
    // The damage events carry only a position, so the fighter is found by exact equality with its
    // transform. If two fighters share a position the first one is taken; no match gives -1 and
    // the event is ignored.
    auto at = [this](engine::Vector3 position) {
        for (std::size_t i = 0; i < _fighters.size(); ++i) {
            gameplay::Player* p = _fighters[i].player.get();
            if (p && p->transform().position() == position) return static_cast<int>(i);
        }
        return -1;
    };
    _damageToken = gameplay::IDamage::onGotDamage.Add([this, at](engine::Vector3 position, float, bool) {
        if (int victim = at(position); victim >= 0) OnDamage(victim);
    });
    _skillHitToken = gameplay::Skill::onHitFighter.Add([this](const gameplay::Skill& s, gameplay::Player& victim,
                                                              float damage) {
        // A skill without an owner, or with one outside the watched list, gives -1 here and is
        // ignored.
        const int v = IndexOf(&victim), o = IndexOf(s.owner());
        if (v < 0 || o < 0 || damage <= 0) return;
        _fighters[static_cast<std::size_t>(v)].skill = s._id;
        if (int slot = SlotOf(*s.owner(), s._id); slot >= 0)
            _fighters[static_cast<std::size_t>(o)].skillDamage[static_cast<std::size_t>(slot)] += damage;
    });
    _avoidedToken = gameplay::IDamage::onDamageAvoided.Add([this, at](engine::Vector3 position, float amount) {
        const int v = at(position);
        if (v < 0) return;
        Watched& w = _fighters[static_cast<std::size_t>(v)];
        gameplay::Player* p = w.player.get();
        if (!p) return;
        // The event does not say which defence worked: a fighter that is invisible at this moment
        // credits that skill, any other the steel one. Nothing is added if the fighter carries no
        // such skill.
        const int id = p->state().invisible ? kInvisibleSkill : kSteelSkill;
        if (int slot = SlotOf(*p, id); slot >= 0) w.skillAvoided[static_cast<std::size_t>(slot)] += amount;
    });
    _watching = true;
}

void KnockOutRecorder::Stop() {
    // Makes repeated calls harmless, as when Stop is followed by Watch or the destructor.
    if (!_watching) return;
    _watching = false;
    gameplay::IDamage::onGotDamage.Remove(_damageToken);
    gameplay::Skill::onHitFighter.Remove(_skillHitToken);
    gameplay::IDamage::onDamageAvoided.Remove(_avoidedToken);
    for (std::size_t i = 0; i < _fighters.size() && i < _tokens.size(); ++i) {
        gameplay::Player* p = _fighters[i].player.get();
        if (!p) continue;
        p->event_AttackHitTarget.Remove(_tokens[i].hit);
        p->event_DashStart.Remove(_tokens[i].dash);
        p->event_Respawn.Remove(_tokens[i].respawn);
        p->event_OnOut.Remove(_tokens[i].out);
    }
}

int KnockOutRecorder::IndexOf(const gameplay::Player* p) const {
    if (!p) return -1;
    for (std::size_t i = 0; i < _fighters.size(); ++i)
        if (_fighters[i].player.get() == p) return static_cast<int>(i);
    return -1;
}

// Finds the first slot holding the skill, or -1. At most three slots are searched because the
// per-slot arrays have three entries, so a result of 0 or more can index them directly.
int KnockOutRecorder::SlotOf(const gameplay::Player& p, int skillId) {
    const auto* skills = dynamic_cast<const gameplay::PlayerSkill*>(const_cast<gameplay::Player&>(p).playerSkill());
    if (!skills) return -1;
    for (int slot = 0; slot < std::min(skills->slotCount(), 3); ++slot)
        if (const gameplay::SkillTemplateData* s = skills->GetSkill(slot); s && s->id == skillId) return slot;
    return -1;
}

// Overwrites the three arrays rather than summing into them, so a second call does not double
// anything. If the lists differ in length, the extra records stay untouched.
void KnockOutRecorder::FillSkillRecords(std::vector<FighterRecord>& records) const {
    for (std::size_t i = 0; i < records.size() && i < _fighters.size(); ++i) {
        records[i].skillDamage = _fighters[i].skillDamage;
        records[i].skillKnockOuts = _fighters[i].skillKnockOuts;
        records[i].skillAvoided = _fighters[i].skillAvoided;
    }
}

void KnockOutRecorder::SelfDestructStory(int victim, std::string& out) const {
    const Watched& w = _fighters[static_cast<std::size_t>(victim)];
    std::string_view move = _lastMove ? _lastMove(victim) : std::string_view();
    if (move.empty()) move = "?";
    // Clearing keeps the room reserved in Watch, so the text is built in place. With a hit at 12.0
    // and the clock at 14.5 it ends in "hit 2.5 s before".
    out.clear();
    if (w.hitAt < 0) fmt::format_to(std::back_inserter(out), "{}; not hit since the respawn", move);
    else fmt::format_to(std::back_inserter(out), "{}; hit {:.1f} s before", move, engine::Time::time() - w.hitAt);
}

void KnockOutRecorder::OnDamage(int victim) {
    Watched& w = _fighters[static_cast<std::size_t>(victim)];
    const int attacker = w.player ? w.player->state().lastAttackerID : -1;
    w.last = attacker >= 0 ? Last::Fighter : Last::Hazard;
    w.dash = false;  // a skill until the attacker says its dash landed
    w.skill = -1;    // a dash until the skill says it was its hit
    w.hitAt = engine::Time::time();
    _lastVictim = victim;
    _lastAttacker = attacker;
}

void KnockOutRecorder::OnAttackHitTarget(int attacker) {
    // Only the attacker of the latest damage can claim it as a dash. The victim is then forgotten,
    // so one hit is claimed at most once.
    if (_lastAttacker != attacker || _lastVictim < 0) return;
    Watched& v = _fighters[static_cast<std::size_t>(_lastVictim)];
    if (v.last == Last::Fighter) v.dash = true;
    _lastVictim = -1;
}

void KnockOutRecorder::OnOut(int victim) {
    Watched& w = _fighters[static_cast<std::size_t>(victim)];
    // Grows only when the room made by Watch is used up, and before the reference below is taken,
    // since growing may move the records.
    if (_knockOutCount == _knockOuts.size()) _knockOuts.emplace_back();
    KnockOut& k = _knockOuts[_knockOutCount++];
    k.t = engine::Time::time() - _releasedAt;
    k.victim = victim;
    // Read again at the out instead of kept from the hit, so an attacker the game has forgotten
    // since is not credited.
    const int attacker = w.player ? w.player->state().lastAttackerID : -1;
    if (attacker >= 0) {  // the game credits the knock-out to this fighter
        k.attacker = attacker;
        k.cause = w.dash ? KnockOutCause::Dash : KnockOutCause::Skill;
        // The dash mark wins over a skill mark. A hit with neither still counts as a skill
        // knock-out, but names no skill and adds to no slot.
        if (k.cause == KnockOutCause::Skill && w.skill >= 0) {
            k.skill = w.skill;
            if (attacker < static_cast<int>(_fighters.size()))
                if (gameplay::Player* a = _fighters[static_cast<std::size_t>(attacker)].player.get())
                    if (int slot = SlotOf(*a, w.skill); slot >= 0)
                        ++_fighters[static_cast<std::size_t>(attacker)].skillKnockOuts[static_cast<std::size_t>(slot)];
        }
    } else if (w.last == Last::Hazard) {
        k.cause = KnockOutCause::Hazard;
    } else {
        // Also reached when a fighter made the last hit but the game no longer names an attacker.
        k.cause = KnockOutCause::SelfDestruct;
        SelfDestructStory(victim, k.how);
    }
    w.last = Last::None;
}

}  // namespace sim
