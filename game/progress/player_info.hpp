#pragma once
// The player's profile: name, avatar and colour, the battle record, the skills in the three slots
// and the equipped head item. Every value but the in-memory colour is read from and written to
// the preferences store on each access, so the profile has no load or save step of its own.
#include <string>

#include "engine/core/event.hpp"
#include "game/progress/color.hpp"

namespace gameplay {

class PlayerInfo {
public:
    static std::string playerName();
    static void SetPlayerName(const std::string& name);
    static int colorID();
    static void SetColorID(int id);
    static int avatarID();
    static void SetAvatarID(int id);

    static int winCount();
    static void SetWinCount(int v);
    static int loseCount();
    static void SetLoseCount(int v);
    static int killCount();
    static void SetKillCount(int v);
    static float highestDamageDealt();
    static void SetHighestDamageDealt(float v);
    static int highestCombo();
    static void SetHighestCombo(int v);

    static int skill_slot0();
    static void SetSkill_slot0(int id);
    static int skill_slot1();
    static void SetSkill_slot1(int id);
    static int skill_slot2();
    static void SetSkill_slot2(int id);
    static int eqm_head_id();
    static void SetEqm_head_id(int id);

    static void SetSkillID_Slot(int i, int id);
    static int GetSkillID_Slot(int i);

    static int battleCount() { return winCount() + loseCount(); }
    static float winRate();

    // Not saved: filled by Init's asynchronous colour load, or by the colour screen.
    static inline Color color{0, 0, 0, 0};

    static inline engine::Event<std::string> event_OnNameChanged;
    static inline engine::Event<int> event_OnColorChanged;
    static inline engine::Event<int> event_OnAvatarChanged;

    // Starts loading the chosen colour; the last step of the start-up load.
    static void Init();

    // The battle record after a non-tutorial battle.
    static void RecordBattle(bool won, int kills, float maxDamageDealt, int maxCombo);

    static void ResetState();  // memory back to process start (tests)
};

}  // namespace gameplay
