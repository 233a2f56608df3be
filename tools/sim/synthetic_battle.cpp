/*
 * Draws a whole battle from a seeded random generator and the levels given, without running any
 * game scene. League battles take their levels from the spec, career battles from the current
 * profile, and both end in Play. Play first draws the loadouts, then the player's odds, then one
 * knock-out after another until the player is out, no opponent is left or the cap is reached. The
 * generator is local to Play, so the order of its draws is part of the result: an added or moved
 * draw changes what follows it for the same seed.
 */
#include "tools/sim/synthetic_battle.hpp"

#include <algorithm>
#include <string>

#include "engine/core/random.hpp"
#include "tools/sim/career.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/progress/stat_manager.hpp"

namespace sim {
namespace {

// A negative id stands for an empty slot and gives a default Item.
Item SkillItem(int id) { return id < 0 ? Item{} : Item{id, "skill " + std::to_string(id)}; }
Item HeadItem(int id) { return id < 0 ? Item{} : Item{id, "head " + std::to_string(id)}; }

}  // namespace

BattleResult SyntheticBattles::PlayLeagueBattle(const BattleSpec& spec) {
    // A level of 0 or less means "not given" and is replaced by the league's default.
    int atk = spec.lvAttack > 0 ? spec.lvAttack : DefaultAttackLevel(spec.league);
    int def = spec.lvDefense > 0 ? spec.lvDefense : DefaultDefenseLevel(spec.league);
    return Play(spec.index, spec.seed, spec.league, spec.fighters, spec.capSeconds, atk, def);
}

// The seed is not needed here, as each battle of the career brings its own; only the profile is
// reset.
void SyntheticBattles::StartCareer(std::uint64_t /*seed*/) { Career::FreshProfile(); }

BattleResult SyntheticBattles::PlayCareerBattle(int index, std::uint64_t seed, float capSeconds) {
    using gameplay::RankManager;
    using gameplay::StatManager;
    // League and levels are read at the time of the call, so changes to the profile between
    // battles count in the next one.
    BattleResult r = Play(index, seed, RankManager::youLeague(), 4, capSeconds, StatManager::lvAttack,
                          StatManager::lvDefense);
    return r;
}

BattleResult SyntheticBattles::Play(int index, std::uint64_t seed, int league, int fighters, float cap, int lvAttack,
                                    int lvDefense) {
    engine::Rng rng(seed);
    BattleResult r;
    r.index = index;
    r.seed = seed;
    r.league = league;
    // At least one opponent is needed, or the search for a living victim below would have nobody
    // to pick.
    fighters = std::clamp(fighters, 2, 4);

    // Loadouts: the player wears a head item (or none) and carries two skills; opponents one skill.
    const int head = rng.Range(-1, 6);
    for (int id = 0; id < fighters; ++id) {
        FighterRecord f;
        f.id = id;
        f.name = id == 0 ? "Player" : "AI" + std::to_string(id);
        f.livesLeft = 3;
        if (id == 0) {
            // The head item and the skill in slot 0 share one id: a draw of 2 gives 1003 for both,
            // a draw of -1 leaves both empty.
            f.head = HeadItem(head < 0 ? -1 : 1001 + head);
            f.skills[0] = SkillItem(head < 0 ? -1 : 1001 + head);
            f.skills[1] = SkillItem(1001 + rng.Range(0, 10));
            f.skills[2] = SkillItem(1001 + rng.Range(0, 10));
        } else {
            f.skills[0] = SkillItem(1001 + rng.Range(0, 10));
        }
        r.fighters.push_back(f);
    }

    // The player's odds in one exchange: its levels against the league's average opponent, nudged
    // by its skills so the report has differences to show.
    const double par = DefaultAttackLevel(league) + DefaultDefenseLevel(league);
    // Each level above par adds two points of a hundred: five levels over par give 0.77 + 0.10 =
    // 0.87.
    double p = 0.77 + 0.02 * (lvAttack + lvDefense - par);
    // The id's remainder by 5 shifts the odds by -0.03 to +0.03: 1004 leaves 4 and adds 0.03, 1005
    // leaves 0 and takes 0.03 away.
    for (const Item& s : r.fighters[0].skills)
        if (s.id > 0) p += 0.015 * ((s.id % 5) - 2);
    p = std::clamp(p, 0.3, 0.95);

    // Drawn once for the battle; a stuck one is capped on the first pass, with no knock-outs.
    const bool stuck = rng.Value() < _stuckChance;
    float t = 0;
    int opponentsLeft = fighters - 1;
    while (true) {
        // Time grows by at least two seconds a pass, so the loop reaches any finite cap.
        t += rng.Range(2.0f, 9.0f);
        if (t >= cap || stuck) {
            r.outcome = Outcome::Capped;
            r.length = cap;
            break;
        }
        const bool playerScores = rng.Value() < p;
        int victim = 0, attacker = -1;
        if (playerScores) {
            // Never empty here: the loop ends as soon as the last opponent is eliminated.
            std::vector<int> alive;
            for (const auto& f : r.fighters)
                if (f.id != 0 && !f.eliminated) alive.push_back(f.id);
            victim = alive[static_cast<std::size_t>(rng.Range(0, static_cast<int>(alive.size())))];
        }
        // One draw split into shares: 55% dash, 20% skill, 10% hazard and 15% self-destruct. A
        // draw of 0.80 is a hazard.
        const float draw = rng.Value();
        KnockOutCause cause = draw < 0.55f ? KnockOutCause::Dash
                              : draw < 0.75f ? KnockOutCause::Skill
                              : draw < 0.85f ? KnockOutCause::Hazard
                                             : KnockOutCause::SelfDestruct;
        if (cause == KnockOutCause::Dash || cause == KnockOutCause::Skill) {
            attacker = playerScores ? 0 : 1 + rng.Range(0, fighters - 1);
            r.fighters[static_cast<std::size_t>(attacker)].kills += 1;
            r.fighters[static_cast<std::size_t>(attacker)].damageDealt += rng.Range(20.0f, 120.0f);
        }
        r.knockOuts.push_back({t, victim, attacker, cause, -1, ""});
        FighterRecord& v = r.fighters[static_cast<std::size_t>(victim)];
        v.livesLeft -= 1;
        if (v.livesLeft <= 0) {
            v.eliminated = true;
            // The player's elimination ends the battle at once, however many opponents remain.
            if (victim == 0) {
                r.outcome = Outcome::Loss;
                r.length = t;
                break;
            }
            if (--opponentsLeft == 0) {
                r.outcome = Outcome::Win;
                r.length = t;
                break;
            }
        }
    }
    r.simulated = r.length + 4.5f;
    if (r.outcome == Outcome::Win) {
        // The game's rank-point rule: the faster the win, the more points.
        r.rankPoints = static_cast<int>(600 / std::max(r.length, 1.0f)) + 3 * r.fighters[0].livesLeft +
                       static_cast<int>(r.fighters[0].damageDealt / 25);
        // A win in 60 s with 2 lives left and 250 damage earns 10 + 6 + 10 = 26 points, so 152
        // coins times the league.
        r.coins = (100 + 2 * r.rankPoints) * league;
    } else if (r.outcome == Outcome::Loss) {
        // Five points are lost for each opponent still standing: two left give -10 points and 90
        // coins times the league. A capped battle goes through neither branch.
        r.rankPoints = -5 * opponentsLeft;
        r.coins = std::max(100 + r.rankPoints, 50) * league;
    }
    return r;
}

}  // namespace sim
