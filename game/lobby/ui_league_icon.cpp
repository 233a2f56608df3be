/*
 * Turns a league number into a picture and a caption, clamping it first so that the lookups get a
 * number in 1..highestLeague. The set of reported paths is shared by every icon and lasts until
 * ResetState empties it.
 */
#include "game/lobby/ui_league_icon.hpp"

#include <algorithm>
#include <set>

#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

int UI_LeagueIcon::Clamped(int league) { return std::clamp(league, 1, RankManager::highestLeague); }

namespace {
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}
}  // namespace

void UI_LeagueIcon::ResetState() { Warned().clear(); }

// The disc is reached in two ways: the path does not exist, or it exists but loading gives no
// sprite.
std::shared_ptr<engine::Sprite> UI_LeagueIcon::Picture(int league) {
    const std::string path = RankManager::GetLeagueIconPath(Clamped(league));
    if (engine::Resources::Exists(path))
        if (auto sprite = engine::Sprite::Load(path)) return sprite;
    // insert().second is true only for a path not yet in the set, which keeps repeated refreshes
    // from logging again.
    if (Warned().insert(path).second) engine::Log::Warning("[lobby] no league icon at \"{}\"; a plain disc stands in", path);
    return UIStyle::Disc();
}

void UI_LeagueIcon::SetLeague(int value) {
    league = Clamped(value);
    if (icon) icon->SetSprite(Picture(league));
    if (txtName) txtName->SetText(RankManager::GetLeagueName(league) + (name2Lines ? "\n" : " ") + "League");
}

void UI_LeagueIcon::SetColor(const engine::Color& iconColor, const engine::Color& textColor) {
    if (icon) icon->SetColor(iconColor);
    if (txtName) txtName->SetColor(textColor);
}

}  // namespace gameplay
