#include "game/debug/debug_actions.hpp"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "game/debug/game_debug.hpp"
#include "game/lobby/lobby_names.hpp"
#include "game/progress/rank_manager.hpp"

namespace orvane::debug {
namespace {
using Json = nlohmann::json;
using Action = std::function<bool(const Json& value, std::string& why)>;

constexpr long long kMaxCoins = 1000000000;

bool NoBattle(std::string& why) {
    why = "no battle is running";
    return false;
}

// A switch's value: a bool, or nothing to mean `otherwise`.
bool Switch(const Json& value, bool otherwise, bool& out, std::string& why) {
    if (value.is_null()) {
        out = otherwise;
        return true;
    }
    if (!value.is_boolean()) {
        why = "\"value\" is true or false";
        return false;
    }
    out = value.get<bool>();
    return true;
}

const std::map<std::string, Action>& Actions() {
    static const std::map<std::string, Action> actions = {
        {"coins",
         [](const Json& v, std::string& why) {
             if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > kMaxCoins) {
                 why = "\"value\" is a whole number of coins from 1 to 1000000000";
                 return false;
             }
             GameDebug::GetCoins(v.get<int>());
             return true;
         }},
        {"unlock_skills", [](const Json&, std::string&) { GameDebug::UnlockAllSkills(); return true; }},
        {"wipe_data", [](const Json&, std::string&) { GameDebug::DeletePlayerData(); return true; }},
        {"lobby", [](const Json&, std::string&) { GameDebug::Lobby(); return true; }},
        {"league_up", [](const Json&, std::string&) { GameDebug::LeageUp(); return true; }},
        {"top_league",
         [](const Json& v, std::string& why) {
             using gameplay::RankManager;
             if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > RankManager::highestLeague) {
                 why = "\"value\" is the league beaten last, 0 to 10";
                 return false;
             }
             // The player stands in the league above the one beaten (the top one stays the top).
             RankManager::youTopLeague = v.get<int>();
             RankManager::SetYouLeague(std::max(RankManager::youLeague(), v.get<int>() + 1));
             RankManager::SaveData();
             return true;
         }},
        {"league_reward",
         [](const Json&, std::string& why) {
             engine::GameObject* ui = engine::GameObject::Find(gameplay::LobbyNames::kUI);
             if (!ui) {
                 why = "the league reward popup opens over the lobby";
                 return false;
             }
             return engine::Instantiate(gameplay::LobbyPaths::kLeagueRewardPopup, &ui->transform()) != nullptr;
         }},
        {"rank_up", [](const Json&, std::string&) { GameDebug::RankUp(); return true; }},
        {"rank_down", [](const Json&, std::string&) { GameDebug::RankDown(); return true; }},
        {"league_rank_reset", [](const Json&, std::string&) { GameDebug::LeagueRankReset(); return true; }},
        {"fast_rank",
         [](const Json& v, std::string& why) {
             bool on = false;
             if (!Switch(v, !gameplay::RankManager::_fastRank, on, why)) return false;
             if (on != gameplay::RankManager::_fastRank) GameDebug::FastRackToggle();
             return true;
         }},
        {"no_interstitial",
         [](const Json& v, std::string& why) {
             bool on = false;
             if (!Switch(v, true, on, why)) return false;
             GameDebug::ToggleInterstitialAd(on);
             return true;
         }},
        {"debug_text",
         [](const Json& v, std::string& why) {
             bool on = false;
             if (!Switch(v, true, on, why)) return false;
             if (!GameDebug::instance) {
                 why = "the debug tools are not in this run";
                 return false;
             }
             GameDebug::instance->ToggleDebugText(on);
             return true;
         }},
        {"god", [](const Json&, std::string& why) { return GameDebug::BattleGetGod() || NoBattle(why); }},
        {"win", [](const Json&, std::string& why) { return GameDebug::BattleWin() || NoBattle(why); }},
        {"lose", [](const Json&, std::string& why) { return GameDebug::BattleLose() || NoBattle(why); }},
    };
    return actions;
}
}  // namespace

bool RunDebugAction(const std::string& action, const nlohmann::json& value, std::string& why) {
    auto it = Actions().find(action);
    if (it == Actions().end()) {
        why = "unknown debug action \"" + action + "\"";
        return false;
    }
    if (!it->second(value, why)) return false;
    engine::Log::Info("[debug] {}", action);
    return true;
}

}  // namespace orvane::debug
