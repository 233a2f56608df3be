/*
 * Reads and writes the player's profile, equipment choices and battle records straight from
 * preferences, so getters see the latest stored value. The name, colour and avatar setters compare
 * with the getter first and raise their event only on a real change, after storing it. The
 * exception is `color`, a copy in memory that Init fills from the chosen colour's asset.
 * RecordBattle folds one finished battle into the counts and bests.
 */
#include "game/progress/player_info.hpp"

#include <limits>

#include "engine/core/log.hpp"
#include "engine/io/prefs.hpp"
#include "game/progress/asset_loader_helper.hpp"
#include "game/progress/saved_value.hpp"

namespace gameplay {

using engine::Prefs;

namespace {
// Battle counts only ever grow from 0.
int ReadCount(const char* key) { return ReadIntInRange(key, 0, 0, std::numeric_limits<int>::max(), 0); }
}  // namespace

std::string PlayerInfo::playerName() { return Prefs::GetString("player_name", "YOU"); }

void PlayerInfo::SetPlayerName(const std::string& name) {
    if (playerName() == name) return;
    Prefs::SetString("player_name", name);
    event_OnNameChanged.Raise(name);
}

int PlayerInfo::colorID() { return Prefs::GetInt("player_colorID", 1001); }

// Choosing the default on a new profile stores nothing: colorID() already gives 1001, so the call
// returns without a write or an event.
void PlayerInfo::SetColorID(int id) {
    if (colorID() == id) return;
    Prefs::SetInt("player_colorID", id);
    event_OnColorChanged.Raise(id);
}

int PlayerInfo::avatarID() { return Prefs::GetInt("player_avatarID", 1001); }

void PlayerInfo::SetAvatarID(int id) {
    if (avatarID() == id) return;
    Prefs::SetInt("player_avatarID", id);
    event_OnAvatarChanged.Raise(id);
}

int PlayerInfo::winCount() { return ReadCount("player_winCount"); }
void PlayerInfo::SetWinCount(int v) { Prefs::SetInt("player_winCount", v); }
int PlayerInfo::loseCount() { return ReadCount("player_loseCount"); }
void PlayerInfo::SetLoseCount(int v) { Prefs::SetInt("player_loseCount", v); }
int PlayerInfo::killCount() { return ReadCount("player_killCount"); }
void PlayerInfo::SetKillCount(int v) { Prefs::SetInt("player_killCount", v); }
float PlayerInfo::highestDamageDealt() {
    float v = Prefs::GetFloat("player_highestDamageDealt", 0);
    // Written as a negated test because comparisons with NaN are false: `v < 0` would let NaN
    // through, and no later damage could then beat it as the record.
    if (!(v >= 0)) {  // negative or not a number
        engine::Log::Warning("[progress] stored \"player_highestDamageDealt\" = {} is not a damage; using 0", v);
        return 0;
    }
    return v;
}
void PlayerInfo::SetHighestDamageDealt(float v) { Prefs::SetFloat("player_highestDamageDealt", v); }
int PlayerInfo::highestCombo() { return ReadCount("player_highestCombo"); }
void PlayerInfo::SetHighestCombo(int v) { Prefs::SetInt("player_highestCombo", v); }

int PlayerInfo::skill_slot0() { return GetSkillID_Slot(0); }
void PlayerInfo::SetSkill_slot0(int id) { SetSkillID_Slot(0, id); }
int PlayerInfo::skill_slot1() { return GetSkillID_Slot(1); }
void PlayerInfo::SetSkill_slot1(int id) { SetSkillID_Slot(1, id); }
int PlayerInfo::skill_slot2() { return GetSkillID_Slot(2); }
void PlayerInfo::SetSkill_slot2(int id) { SetSkillID_Slot(2, id); }
// The default -1 lies outside the ids that Equipment::HasEqm accepts, so a new profile wears no
// head item.
int PlayerInfo::eqm_head_id() { return Prefs::GetInt("player_eqm_head", -1); }
void PlayerInfo::SetEqm_head_id(int id) { Prefs::SetInt("player_eqm_head", id); }

void PlayerInfo::SetSkillID_Slot(int i, int id) { Prefs::SetInt("player_skill_slot" + std::to_string(i), id); }

int PlayerInfo::GetSkillID_Slot(int i) {
    // Without a stored value slot 0 is empty (-1), since its skill comes from the head item, while
    // slot 1 starts with skill 1001 and slot 2 with 1002.
    return Prefs::GetInt("player_skill_slot" + std::to_string(i), i == 0 ? -1 : 1000 + i);
}

// A percentage: 3 wins in 8 battles give 37.5. The zero test avoids dividing by 0 before the first
// battle, and the casts avoid integer division, which would turn 3 / 8 into 0.
float PlayerInfo::winRate() {
    int wins = winCount();
    int battles = battleCount();
    if (battles == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(wins) / static_cast<double>(battles) * 100.0);
}

void PlayerInfo::Init() {
    int id = colorID();
    // The id is captured by value, so the callback does not depend on this function's locals. If
    // loading fails, `color` keeps its earlier value.
    AssetLoaderHelper::LoadPlayerColor(id, [id](std::shared_ptr<SO_PlayerColor> loaded) {
        if (!loaded) {
            engine::Log::Warning("[progress] the chosen colour {} could not be loaded", id);
            return;
        }
        color = loaded->color;
        engine::Log::Info("p color {}", ColorText(color));
    });
}

// Call once per finished battle, as every call adds a win or a loss. The bests change only when
// strictly beaten: a combo of 12 against a stored 12 writes nothing. A NaN damage fails the
// comparison and is not stored.
void PlayerInfo::RecordBattle(bool won, int kills, float maxDamageDealt, int maxCombo) {
    SetKillCount(SaturatingAdd(killCount(), kills));
    if (maxDamageDealt > highestDamageDealt()) SetHighestDamageDealt(maxDamageDealt);
    if (maxCombo > highestCombo()) SetHighestCombo(maxCombo);
    if (won) SetWinCount(SaturatingAdd(winCount(), 1));
    else SetLoseCount(SaturatingAdd(loseCount(), 1));
}

// Clears the colour and the listeners in memory only; stored profile values remain, and Init must
// run again to fill `color`.
void PlayerInfo::ResetState() {
    color = Color(0, 0, 0, 0);
    event_OnNameChanged.Clear();
    event_OnColorChanged.Clear();
    event_OnAvatarChanged.Clear();
}

}  // namespace gameplay
