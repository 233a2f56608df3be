#pragma once
// Tells why each fighter left the arena, from the events the fighters raise anyway:
//   - every damage (IDamage::onGotDamage) names the victim by position, and the victim's
//     lastAttackerID says who hit it (-1 for a hazard);
//   - right after a dash or an idle attack lands, the attacker raises its event_AttackHitTarget
//     (skills do not), so a hit followed by that event from its attacker is a dash;
//   - a fighter that dashes again has thrown off the last hit (the game forgets the attacker), as
//     has one that respawned.
// At the out, a fighter still marked with an attacker was thrown by a dash or a skill, one whose
// last hit was a hazard's by the hazard, and any other left by itself.
#include <cstdint>
#include <vector>

#include "engine/core/object.hpp"
#include "tools/sim/battle_result.hpp"

namespace gameplay {
class Player;
}

namespace sim {

class KnockOutRecorder {
public:
    ~KnockOutRecorder();
    // Starts watching these fighters (ids are their positions in the vector); `releasedAt` is the
    // game time the fighters were released, for the knock-outs' times.
    void Watch(const std::vector<gameplay::Player*>& fighters, float releasedAt);
    void Stop();
    const std::vector<KnockOut>& knockOuts() const { return _knockOuts; }

private:
    enum class Last { None, Fighter, Hazard };
    struct Watched {
        engine::Ref<gameplay::Player> player;
        Last last = Last::None;
        bool dash = false;  // the last fighter hit was a dash
    };
    void OnDamage(int victim);
    void OnAttackHitTarget(int attacker);
    void OnOut(int victim);

    std::vector<Watched> _fighters;
    std::vector<KnockOut> _knockOuts;
    int _lastVictim = -1;
    int _lastAttacker = -1;
    float _releasedAt = 0;
    bool _watching = false;
    struct Tokens {
        std::uint64_t hit = 0, dash = 0, out = 0, respawn = 0;
    };
    std::vector<Tokens> _tokens;
    std::uint64_t _damageToken = 0;
};

}  // namespace sim
