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
// It also weighs the skills: every skill hit on a fighter (Skill::onHitFighter) adds to the
// damage of the owner's slot holding it and marks the victim, so a skill knock-out names its
// skill; every damage a defence kept off a fighter adds to that fighter's defensive slot. A
// self-destruct is told with the victim's last move and how long before it the last hit came.
#include <array>
#include <span>
#include <string_view>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "tools/sim/battle_result.hpp"

namespace gameplay {
class Player;
}

namespace sim {

class KnockOutRecorder {
public:
    static constexpr int kInvisibleSkill = 1017;
    static constexpr int kSteelSkill = 1011;

    ~KnockOutRecorder();
    // Starts watching these fighters (ids are their positions in the vector); `releasedAt` is the
    // game time the fighters were released, for the knock-outs' times.
    void Watch(const std::vector<gameplay::Player*>& fighters, float releasedAt);
    void Stop();
    std::span<const KnockOut> knockOuts() const { return {_knockOuts.data(), _knockOutCount}; }
    // Adds what each fighter's skills did to its record (records in the same order as Watch).
    void FillSkillRecords(std::vector<FighterRecord>& records) const;
    // Names what fighter `id` did last (its controller's latest move), for self-destructs.
    void SetLastMove(std::function<std::string_view(int id)> lastMove) { _lastMove = std::move(lastMove); }

private:
    enum class Last { None, Fighter, Hazard };
    struct Watched {
        engine::Ref<gameplay::Player> player;
        Last last = Last::None;
        bool dash = false;  // the last fighter hit was a dash
        int skill = -1;     // the skill of the last fighter hit, if it was one
        float hitAt = -1;   // game time of the last hit taken since the respawn
        std::array<float, 3> skillDamage{}, skillAvoided{};
        std::array<int, 3> skillKnockOuts{};
    };
    int IndexOf(const gameplay::Player* p) const;
    void SelfDestructStory(int victim, std::string& out) const;
    static int SlotOf(const gameplay::Player& p, int skillId);
    void OnDamage(int victim);
    void OnAttackHitTarget(int attacker);
    void OnOut(int victim);

    std::function<std::string_view(int)> _lastMove;
    std::vector<Watched> _fighters;
    // Made with their room when the watch starts, so recording one in the fight allocates nothing.
    std::vector<KnockOut> _knockOuts;
    std::size_t _knockOutCount = 0;
    int _lastVictim = -1;
    int _lastAttacker = -1;
    float _releasedAt = 0;
    bool _watching = false;
    struct Tokens {
        std::uint64_t hit = 0, dash = 0, out = 0, respawn = 0;
    };
    std::vector<Tokens> _tokens;
    std::uint64_t _damageToken = 0, _skillHitToken = 0, _avoidedToken = 0;
};

}  // namespace sim
