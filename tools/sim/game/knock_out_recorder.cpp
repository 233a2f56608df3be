#include "tools/sim/game/knock_out_recorder.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_state.hpp"

namespace sim {

KnockOutRecorder::~KnockOutRecorder() { Stop(); }

void KnockOutRecorder::Watch(const std::vector<gameplay::Player*>& fighters, float releasedAt) {
    Stop();
    _releasedAt = releasedAt;
    _fighters.clear();
    _tokens.clear();
    _knockOuts.clear();
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        gameplay::Player* p = fighters[i];
        Watched w;
        w.player = p;
        _fighters.push_back(w);
        Tokens t;
        if (p) {
            const int id = static_cast<int>(i);
            t.hit = p->event_AttackHitTarget.Add([this, id](engine::Vector3) { OnAttackHitTarget(id); });
            t.dash = p->event_DashStart.Add([this, id] {
                _fighters[static_cast<std::size_t>(id)].last = Last::None;
            });
            t.respawn = p->event_Respawn.Add([this, id] { _fighters[static_cast<std::size_t>(id)].last = Last::None; });
            t.out = p->event_OnOut.Add([this, id] { OnOut(id); });
        }
        _tokens.push_back(t);
    }
    _damageToken = gameplay::IDamage::onGotDamage.Add([this](engine::Vector3 at, float, bool) {
        for (std::size_t i = 0; i < _fighters.size(); ++i) {
            gameplay::Player* p = _fighters[i].player.get();
            if (p && p->transform().position() == at) {
                OnDamage(static_cast<int>(i));
                return;
            }
        }
    });
    _watching = true;
}

void KnockOutRecorder::Stop() {
    if (!_watching) return;
    _watching = false;
    gameplay::IDamage::onGotDamage.Remove(_damageToken);
    for (std::size_t i = 0; i < _fighters.size() && i < _tokens.size(); ++i) {
        gameplay::Player* p = _fighters[i].player.get();
        if (!p) continue;
        p->event_AttackHitTarget.Remove(_tokens[i].hit);
        p->event_DashStart.Remove(_tokens[i].dash);
        p->event_Respawn.Remove(_tokens[i].respawn);
        p->event_OnOut.Remove(_tokens[i].out);
    }
}

void KnockOutRecorder::OnDamage(int victim) {
    Watched& w = _fighters[static_cast<std::size_t>(victim)];
    const int attacker = w.player ? w.player->state().lastAttackerID : -1;
    w.last = attacker >= 0 ? Last::Fighter : Last::Hazard;
    w.dash = false;  // a skill until the attacker says its dash landed
    _lastVictim = victim;
    _lastAttacker = attacker;
}

void KnockOutRecorder::OnAttackHitTarget(int attacker) {
    if (_lastAttacker != attacker || _lastVictim < 0) return;
    Watched& v = _fighters[static_cast<std::size_t>(_lastVictim)];
    if (v.last == Last::Fighter) v.dash = true;
    _lastVictim = -1;
}

void KnockOutRecorder::OnOut(int victim) {
    Watched& w = _fighters[static_cast<std::size_t>(victim)];
    KnockOut k;
    k.t = engine::Time::time() - _releasedAt;
    k.victim = victim;
    const int attacker = w.player ? w.player->state().lastAttackerID : -1;
    if (attacker >= 0) {  // the game credits the knock-out to this fighter
        k.attacker = attacker;
        k.cause = w.dash ? KnockOutCause::Dash : KnockOutCause::Skill;
    } else if (w.last == Last::Hazard) {
        k.cause = KnockOutCause::Hazard;
    } else {
        k.cause = KnockOutCause::SelfDestruct;
    }
    _knockOuts.push_back(k);
    w.last = Last::None;
}

}  // namespace sim
