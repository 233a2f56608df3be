/*
 * Plays ranked battles in a row on one profile, which lives in the static state of the rank, coin
 * and stat managers. Run derives a seed per battle, has `play` produce the result, pays it out,
 * spends the coins and then stores a snapshot of the profile in the result it emits. Run does not
 * reset the profile, so FreshProfile has to come first when a career starts.
 */
#include "tools/sim/career.hpp"

#include "engine/io/prefs.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/progress/stat_manager.hpp"
#include "tools/sim/seeds.hpp"

namespace sim {

using gameplay::CoinManager;
using gameplay::RankManager;
using gameplay::StatManager;

void Career::FreshProfile() {
    // Comes before the loads so that they already go through this store; the resets also come
    // first, or they would wipe what was loaded.
    engine::Prefs::Use(nullptr);
    RankManager::ResetState();
    CoinManager::ResetState();
    StatManager::ResetState();
    RankManager::LoadData();
    CoinManager::Load();
    StatManager::Load();
}

void Career::ApplyPayout(const BattleResult& r) {
    if (!Decided(r.outcome)) return;
    CoinManager::GetCoins(r.coins, false);
    RankManager::YouGotRankPoints(r.rankPoints);
    RankManager::ApplyBattleResult();
    if (r.outcome == Outcome::Win) {
        StatManager::SetAiLV(StatManager::aiLV() + 1);
        StatManager::Save();
    }
    if (RankManager::youTopLeague > 0 && RankManager::CheckTopLeagueRewardAvailable(RankManager::youTopLeague))
        CoinManager::GetCoins(RankManager::ClaimTopLeagueReward(RankManager::youTopLeague), false);
}

int Career::BuyUpgrades() {
    int bought = 0;
    for (;;) {
        const int atkCost = StatManager::CalCost(StatManager::lvAttack);
        const int defCost = StatManager::CalCost(StatManager::lvDefense);
        const bool attack = atkCost <= defCost;
        const int cost = attack ? atkCost : defCost;
        // Stops when the cheaper price cannot be paid; the other is at least as high. With costs
        // 120 and 100 defence is bought, and both costs are worked out again from the new levels.
        if (!CoinManager::UseCoins(cost, false)) break;
        if (attack)
            StatManager::UpgradeAttack();
        else
            StatManager::UpgradeDefense();
        ++bought;
    }
    if (bought) StatManager::Save();
    return bought;
}

CareerStep Career::Snapshot(int career, int battle) {
    CareerStep s;
    s.career = career;
    s.battle = battle;
    s.league = RankManager::youLeague();
    s.rank = RankManager::youRank();
    s.rankPoints = RankManager::youRankPoints;
    s.coins = CoinManager::totalCoins();
    s.lvAttack = StatManager::lvAttack;
    s.lvDefense = StatManager::lvDefense;
    return s;
}

void Career::Run(int career, std::uint64_t seed, int battles, const Play& play,
                 const std::function<void(int, std::uint64_t)>& begin, const std::function<void(BattleResult&)>& emit) {
    for (int b = 0; b < battles; ++b) {
        const std::uint64_t battleSeed = ChildSeed(seed, static_cast<std::uint64_t>(b));
        begin(b, battleSeed);
        BattleResult r = play(b, battleSeed);
        ApplyPayout(r);
        BuyUpgrades();
        r.career = Snapshot(career, b + 1);
        // Read before emit, which gets the result by non-const reference and may change it or move
        // it away.
        const bool broken = r.outcome == Outcome::Crashed;
        emit(r);
        // A stuck battle is given up and the next one played, as a player would restart; one that
        // could not even be set up would only fail again.
        if (broken) break;
    }
}

}  // namespace sim
