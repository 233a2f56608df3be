#pragma once
// The saved progress in one include, and the order it is loaded in at start-up: the AI level
// clamps against the league, so the rank record comes first.
#include "game/progress/asset_loader_helper.hpp"
#include "game/progress/character_data_base.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/daily_reward_manager.hpp"
#include "game/progress/equipment.hpp"
#include "game/progress/player_color_manager.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/progress_hooks.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/progress/so_game_play_setting.hpp"
#include "game/progress/so_player_avatar.hpp"
#include "game/progress/stat_manager.hpp"

namespace gameplay {

// Rank record, coins, stat levels, skill collection, then the profile's colour.
inline void LoadSavedProgress() {
    RankManager::LoadData();
    CoinManager::Load();
    StatManager::Load();
    SkillManager::Load();
    PlayerInfo::Init();
}

}  // namespace gameplay
