#include "game/progress/abandoned_battle.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/io/prefs.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/progress/saved_value.hpp"

namespace gameplay {

void AbandonedBattle::Open(int lossPoints) {
    // Every write reaches the store at once, so this survives a process killed mid-battle.
    engine::Prefs::SetInt(key_openBattleLoss, std::min(lossPoints, 0));
}

void AbandonedBattle::Close() {
    if (!engine::Prefs::HasKey(key_openBattleLoss)) return;
    engine::Prefs::DeleteKey(key_openBattleLoss);
}

bool AbandonedBattle::isOpen() { return engine::Prefs::HasKey(key_openBattleLoss); }

std::optional<AbandonedBattle::Settled> AbandonedBattle::SettleAtStart() {
    if (!isOpen()) return std::nullopt;
    // A loss never costs more than a four-fighter battle can; anything else is a damaged value.
    const int points = ReadIntInRange(key_openBattleLoss, 0, -15, 0, -15);
    Close();
    Settled s;
    s.points = points;
    s.fromRank = RankManager::youRank();
    RankManager::YouGotRankPoints(points);
    RankManager::ApplyBattleResult();
    s.toRank = RankManager::youRank();
    s.message = fmt::format("Your last ranked battle was left unfinished and counts as a loss ({} rank points).", points);
    engine::Log::Info("[gm] ranked battle left unfinished: settled as a loss, {} rank points, place {} to {}", points,
                      s.fromRank, s.toRank);
    return s;
}

}  // namespace gameplay
