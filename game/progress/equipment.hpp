#pragma once
// A head item. Each carries a skill that goes into skill slot 0 while worn, and becomes available
// once the player has beaten its league. Definitions are content ("Equipment/eqm" + id); only the
// item's state and its new mark are saved ("eqm" + id, "eqm" + id + "_new").
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progress/skill_info.hpp"

namespace gameplay {

class Equipment {
public:
    enum class Parts { Head = 0 };
    enum class UnlockConditions { ClearLeague = 0 };
    enum class State { Lock = 0, Unlock = 1, Useable = 2, NoItem = 3 };

    Parts part = Parts::Head;
    int id = 0;
    std::string eqm_name;
    std::string icon;  // resource path of the shop icon
    int _skill = -1;   // id of the skill put into slot 0; -1 for none
    int skillLevel = 1;
    UnlockConditions unlockCondition = UnlockConditions::ClearLeague;
    int clear_league = 1;
    int prices = 0;  // > 0 coins, 0 one rewarded advertisement, < 0 free
    std::string desc;

    static constexpr int totals = 32;

    static std::string ResourcePath(int id);  // "Equipment/eqm" + id
    static std::string Key(int id) { return "eqm" + std::to_string(id); }
    static std::string NewKey(int id) { return Key(id) + "_new"; }

    // The item's definition; none for an id outside the range or a missing file.
    static std::shared_ptr<const Equipment> GetEquipment(int id);
    static bool HasEqm(int id) { return id >= 1001 && id <= 1000 + totals; }
    static State GetEquipmentState(int id);
    static void SetEquipmentState(int id, State state);
    void SetState(State s) const { SetEquipmentState(id, s); }

    // The state the shop shows; reading it may save that the item has just become available.
    State state() const;
    bool isNew() const;
    void SetIsNew(bool isNew) const;

    SkillTemplate skill() const;
    std::string skillName() const;
    int skillID() const { return _skill > 0 ? _skill : -1; }

    // The opponents' head items: opponent i (0-based) draws n from [low, high), better items for
    // the first ones; n outside 1..totals means no item. The list comes back shuffled.
    struct DrawRange {
        int low = 0;
        int high = 0;  // exclusive
    };
    static DrawRange AIEqmDrawRange(int totalPlayers, int i);
    static std::vector<int> RandomAIEqm(int totalPlayers);

    static std::shared_ptr<Equipment> FromJson(const nlohmann::json& j, std::string_view source);
    static void ClearCache();
};

}  // namespace gameplay
