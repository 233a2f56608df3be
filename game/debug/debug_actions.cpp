/*
 * Maps action names to pairs of functions, one that checks the JSON value and one that acts.
 * CheckDebugAction uses the first alone, so a script can be validated up front; RunDebugAction
 * looks the name up, checks again, runs the action and logs it on success. Most of the work is
 * handed to GameDebug's static shortcuts, while the league actions touch RankManager or the lobby
 * directly. Refusals travel back as false with text in `why`.
 */
#include "game/debug/debug_actions.hpp"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "game/debug/game_debug.hpp"
#include "game/flow/game_manager.hpp"
#include "game/lobby/lobby_names.hpp"
#include "game/progress/rank_manager.hpp"

namespace orvane::debug {
namespace {
using Json = nlohmann::json;

// The limit also fits an int, which is what the coins action reads the checked value as.
constexpr long long kMaxCoins = 1000000000;

// Returns false by design, so it can end an expression such as `run() || NoBattle(why)` and supply
// the reason as it fails.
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

// A value check runs before the script starts; the action itself once the game has loaded.
struct Entry {
    std::function<bool(const Json& value, std::string& why)> check;
    std::function<bool(const Json& value, std::string& why)> run;
};

bool NoValue(const Json& value, std::string& why) {
    if (value.is_null()) return true;
    why = "takes no \"value\"";
    return false;
}

// Checks the type alone. The default passed here is thrown away, because the real one may depend
// on the state when the action runs, as with fast_rank.
bool SwitchValue(const Json& value, std::string& why) {
    bool ignored = false;
    return Switch(value, false, ignored, why);
}

bool CoinsValue(const Json& v, std::string& why) {
    // is_number_integer accepts signed and unsigned JSON integers but not 5.0, which is a float.
    // An unsigned value beyond long long, such as 18446744073709551615, reads as -1 and fails the
    // lower bound; the last test compares such values without that conversion.
    if (v.is_number_integer() && v.get<long long>() >= 1 && v.get<long long>() <= kMaxCoins &&
        !(v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(kMaxCoins)))
        return true;
    why = "\"value\" is a whole number of coins from 1 to 1000000000";
    return false;
}

// Reports success whatever the shortcut did, since it returns nothing: league_up is true even when
// LeageUp finds the player past league 9 and leaves things alone.
Entry Plain(std::function<void()> run) {
    return {NoValue, [run = std::move(run)](const Json&, std::string&) { run(); return true; }};
}
// The check does not look for a battle, so a script holding "win" passes validation before any
// battle exists and is refused at run time if there is still none.
Entry InBattle(std::function<bool()> run) {
    return {NoValue, [run = std::move(run)](const Json&, std::string& why) { return run() || NoBattle(why); }};
}

const std::map<std::string, Entry>& Actions() {
    // Built on the first call and const from then on, so the pointers Find hands out stay valid
    // for the rest of the run.
    static const std::map<std::string, Entry> actions = {
        {"coins", {CoinsValue, [](const Json& v, std::string&) { GameDebug::GetCoins(v.get<int>()); return true; }}},
        {"unlock_skills", Plain([] { GameDebug::UnlockAllSkills(); })},
        {"wipe_data", Plain([] { GameDebug::DeletePlayerData(); })},
        {"lobby", Plain([] { GameDebug::Lobby(); })},
        {"league_up", Plain([] { GameDebug::LeageUp(); })},
        {"top_league",
         {[](const Json& v, std::string& why) {
              if (v.is_number_integer() && v.get<long long>() >= 0 &&
                  v.get<long long>() <= gameplay::RankManager::highestLeague)
                  return true;
              why = "\"value\" is the league beaten last, 0 to 10";
              return false;
          },
          [](const Json& v, std::string&) {
              using gameplay::RankManager;
              // The player stands in the league above the one beaten (the top one stays the top).
              RankManager::youTopLeague = v.get<int>();
              // The max keeps the player from being moved down: with 3 given, someone in league 2
              // goes to 4, while someone in league 6 stays there. youTopLeague is overwritten
              // either way.
              RankManager::SetYouLeague(std::max(RankManager::youLeague(), v.get<int>() + 1));
              RankManager::SaveData();
              return true;
          }}},
        {"league_reward",
         {NoValue, [](const Json&, std::string& why) {
              engine::GameObject* ui = engine::GameObject::Find(gameplay::LobbyNames::kUI);
              if (!ui) {
                  why = "the league reward popup opens over the lobby";
                  return false;
              }
              return engine::Instantiate(gameplay::LobbyPaths::kLeagueRewardPopup, &ui->transform()) != nullptr;
          }}},
        {"rank_up", Plain([] { GameDebug::RankUp(); })},
        {"rank_down", Plain([] { GameDebug::RankDown(); })},
        {"league_rank_reset", Plain([] { GameDebug::LeagueRankReset(); })},
        {"fast_rank",
         {SwitchValue,
          [](const Json& v, std::string& why) {
              bool on = false;
              // Without a value the target is the opposite of the current state. GameDebug offers
              // just a flip, so it is called when the target differs; asking for true while the
              // steps are already on changes nothing.
              if (!Switch(v, !gameplay::RankManager::_fastRank, on, why)) return false;
              if (on != gameplay::RankManager::_fastRank) GameDebug::FastRackToggle();
              return true;
          }}},
        {"no_interstitial",
         {SwitchValue,
          [](const Json& v, std::string& why) {
              bool on = false;
              if (!Switch(v, true, on, why)) return false;
              GameDebug::ToggleInterstitialAd(on);
              return true;
          }}},
        {"debug_text",
         {SwitchValue,
          [](const Json& v, std::string& why) {
              bool on = false;
              if (!Switch(v, true, on, why)) return false;
              // Showing the log needs the live panel object, unlike the two switches above, which
              // go through static functions and work without it.
              if (!GameDebug::instance) {
                  why = "the debug tools are not in this run";
                  return false;
              }
              GameDebug::instance->ToggleDebugText(on);
              return true;
          }}},
        {"god", InBattle([] { return GameDebug::BattleGetGod(); })},
        {"win", InBattle([] { return GameDebug::BattleWin(); })},
        {"lose", InBattle([] { return GameDebug::BattleLose(); })},
    };
    return actions;
}

const Entry* Find(const std::string& action, std::string& why) {
    auto it = Actions().find(action);
    if (it != Actions().end()) return &it->second;
    why = "unknown debug action \"" + action + "\"";
    return nullptr;
}
}  // namespace

bool CheckDebugAction(const std::string& action, const nlohmann::json& value, std::string& why) {
    const Entry* entry = Find(action, why);
    return entry && entry->check(value, why);
}

// RunDebugAction does not test this itself, so callers have to wait for it before running
// anything.
bool DebugActionsReady() { return gameplay::GameManager::Instance != nullptr; }

bool RunDebugAction(const std::string& action, const nlohmann::json& value, std::string& why) {
    const Entry* entry = Find(action, why);
    // The value is checked again here because callers may skip CheckDebugAction, and the actions
    // read it with get<int>(), which throws on a type such as a string.
    if (!entry || !entry->check(value, why) || !entry->run(value, why)) return false;
    engine::Log::Info("[debug] {}", action);
    return true;
}

}  // namespace orvane::debug
