#pragma once
// The game's own sounds and music as recipes: the battle sounds, the fighters' grunts, the menu
// and coin sounds, a lobby loop and two battle loops. Designers can write them out as JSON
// (SoundBank::recipes + RecipesToJson), tune them and load the file over these.
#include <string_view>

namespace engine {

class SoundBank;

namespace sounds {
inline constexpr std::string_view kDash = "sfx_dash";
inline constexpr std::string_view kHit = "sfx_hit";
inline constexpr std::string_view kClash = "sfx_clash";
inline constexpr std::string_view kKnocked = "sfx_knocked";
inline constexpr std::string_view kOut = "sfx_out";
inline constexpr std::string_view kBlowOut = "sfx_blow_out";
inline constexpr std::string_view kRespawn = "sfx_respawn";
inline constexpr std::string_view kSkill = "sfx_skill";
inline constexpr std::string_view kGrunts[] = {"sfx_grunt_1", "sfx_grunt_2", "sfx_grunt_3", "sfx_grunt_4"};
inline constexpr std::string_view kClick = "ui_click";
inline constexpr std::string_view kCoinDrop = "sfx_coin_drop";
inline constexpr std::string_view kCoinGet = "sfx_coin_get";
inline constexpr std::string_view kStatUp = "sfx_stat_up";
inline constexpr std::string_view kEquip = "sfx_equip";
inline constexpr std::string_view kRemove = "sfx_remove";
inline constexpr std::string_view kGetItem = "sfx_get_item";
inline constexpr std::string_view kSetColor = "sfx_set_color";
inline constexpr std::string_view kLobbyMusic = "bgm_lobby";
inline constexpr std::string_view kBattleMusic[] = {"bgm_battle_1", "bgm_battle_2"};
}  // namespace sounds

void AddBuiltinSounds(SoundBank& bank);

}  // namespace engine
