/*
 * Fills the badge's icon, name and place from RankManager at start and on each Refresh call,
 * skipping any widget that is not set.
 */
#include "game/lobby/ui_league_display.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/lobby/ui_league_icon.hpp"
#include "game/progress/rank_manager.hpp"

namespace gameplay {

void UI_LeagueDisplay::Start() { Refresh(); }

void UI_LeagueDisplay::Refresh() {
    const int league = UI_LeagueIcon::Clamped(RankManager::youLeague());
    const int rank = std::clamp(RankManager::youRank(), 1, kPlaces);
    // Only the label is corrected: a stored 0 shows as 1 and a stored 250 as 100, while the stored
    // value stays.
    if (rank != RankManager::youRank())
        engine::Log::Warning("[lobby] the stored place {} is outside 1..{}; {} is shown", RankManager::youRank(), kPlaces, rank);
    if (_icon) _icon->SetSprite(UI_LeagueIcon::Picture(league));
    if (_txtName) _txtName->SetText(RankManager::GetLeagueName(league) + " League");
    if (_txtRank) _txtRank->SetText(RankManager::AddOrdinal(rank));
}

}  // namespace gameplay
