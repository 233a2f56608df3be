#pragma once
// The debug panel's shortcuts by name, for scripts (the script player's "debug" action) and other
// tools. Actions and their "value":
//   coins {N}            adds N coins (1 to 1000000000)
//   unlock_skills        unlocks every skill
//   wipe_data            wipes the saved profile
//   lobby                back to the lobby
//   league_up, rank_up, rank_down, league_rank_reset   league and rank changes, then the lobby
//   top_league {N}       the league beaten last (0 to 10; the free-play picker offers 1..N)
//   league_reward        the league reward popup over the lobby (paid once per league, as always)
//   fast_rank {bool}     the fixed rank steps on or off (no value: flipped)
//   no_interstitial {bool}  interstitials off (true) or on
//   debug_text {bool}    the on-screen log shown or hidden
//   god, win, lose       the running battle: 30 s of god mode, end as won, end as lost
// An unknown action, a bad value, or a battle action without a running battle is refused: false,
// with the reason in `why`, and nothing changes.
#include <string>

#include <nlohmann/json.hpp>

namespace orvane::debug {

bool RunDebugAction(const std::string& action, const nlohmann::json& value, std::string& why);

// Whether the action exists and takes this value, without running it (a script checks every line
// before it starts).
bool CheckDebugAction(const std::string& action, const nlohmann::json& value, std::string& why);

// The actions change saved progress, so they wait until the game has loaded it: run one earlier
// and the load that follows overwrites it (or it saves over the player's files).
bool DebugActionsReady();

}  // namespace orvane::debug
