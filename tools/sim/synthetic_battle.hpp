#pragma once
// A stand-in battle that draws a plausible result from the seed alone: exchanges of knock-outs
// until one side is out of lives, with the player's odds from its levels against the league's
// opponents. It exists to exercise the harness; its numbers say nothing about the game's balance.
// A small share of its battles never end, so capped battles show up in reports as they would with
// a battle that gets stuck.
#include "tools/sim/battle_runner.hpp"

namespace sim {

class SyntheticBattles final : public BattleRunner {
public:
    // `stuckChance`: the share of battles that reach the cap.
    explicit SyntheticBattles(double stuckChance = 0.02) : _stuckChance(stuckChance) {}
    const char* name() const override { return "synthetic"; }

    BattleResult PlayLeagueBattle(const BattleSpec& spec) override;
    void StartCareer(std::uint64_t seed) override;
    BattleResult PlayCareerBattle(int index, std::uint64_t seed, float capSeconds) override;

private:
    BattleResult Play(int index, std::uint64_t seed, int league, int fighters, float cap, int lvAttack, int lvDefense);
    double _stuckChance;
};

}  // namespace sim
