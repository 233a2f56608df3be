/*
 * Loads head item definitions on demand, tracks each item's saved state and draws items for the
 * opponents. Definitions are shared, read-only and cached by id, while state and the new mark live
 * in preferences under keys built from the id. state() joins the two: it weighs the saved state
 * against the item's price and the player's top league, and may write the result back.
 */
#include "game/progress/equipment.hpp"

#include <algorithm>
#include <map>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/resources.hpp"
#include "game/progress/json_fields.hpp"
#include "game/progress/rank_manager.hpp"

namespace gameplay {

namespace {
// The map is created on first use, so it is ready even when called during the start-up of other
// static objects.
std::map<int, std::shared_ptr<const Equipment>>& Cache() {
    static std::map<int, std::shared_ptr<const Equipment>> cache;
    return cache;
}
}  // namespace

std::string Equipment::ResourcePath(int id) { return "Equipment/eqm" + std::to_string(id); }

std::shared_ptr<const Equipment> Equipment::GetEquipment(int id) {
    if (!HasEqm(id)) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    std::string path = ResourcePath(id);
    std::shared_ptr<const Equipment> item;
    if (auto j = engine::Resources::LoadJson(path)) item = FromJson(*j, path);
    // A failed load is cached too, as null, so a missing file is not looked for again until
    // ClearCache.
    cache[id] = item;
    return item;
}

void Equipment::ClearCache() { Cache().clear(); }

Equipment::State Equipment::GetEquipmentState(int id) {
    if (!HasEqm(id)) return State::NoItem;
    int v = engine::Prefs::GetInt(Key(id), 0);
    if (v < 0 || v > 3) {
        engine::Log::Warning("[progress] stored \"{}\" = {} is not an item state; using 0 (locked)", Key(id), v);
        return State::Lock;
    }
    return static_cast<State>(v);
}

void Equipment::SetEquipmentState(int id, State state) { engine::Prefs::SetInt(Key(id), static_cast<int>(state)); }

bool Equipment::isNew() const { return engine::Prefs::GetInt(NewKey(id), 0) == 1; }

void Equipment::SetIsNew(bool isNew) const { engine::Prefs::SetInt(NewKey(id), isNew ? 1 : 0); }

// The order of the tests matters. A Useable item stays so whatever its price or league, and
// reading it clears the new mark. A negative price skips the league test and saves nothing.
// Otherwise a locked item whose clear_league is at or below youTopLeague is saved as Unlock and
// marked new; the next read returns at the Unlock test, so the mark is not set again.
Equipment::State Equipment::state() const {
    State saved = GetEquipmentState(id);
    if (saved == State::Useable) {
        if (isNew()) SetIsNew(false);
        return State::Useable;
    }
    if (prices < 0 || saved == State::Unlock) return State::Unlock;
    if (RankManager::youTopLeague < clear_league) return State::Lock;
    if (saved != State::Lock) return State::Unlock;
    engine::Log::Info("{0} new", id);
    SetState(State::Unlock);
    SetIsNew(true);
    return State::Unlock;
}

SkillTemplate Equipment::skill() const { return skillID() > 0 ? SkillInfo::ReadTemplate(skillID()) : SkillTemplate{}; }

std::string Equipment::skillName() const { return skillID() > 0 ? SkillInfo::GetSkillName(skillID()) : std::string(); }

// With 6 players, opponent 0 gets [8, 33), so always an item from 8 to 32, while opponent 4 gets
// [0, 25), where 0 means no item. Both ends fall by 2 per opponent until low stops at 0.
Equipment::DrawRange Equipment::AIEqmDrawRange(int totalPlayers, int i) {
    return DrawRange{std::max(0, 2 * (totalPlayers - 2 - i)), totals + 1 - 2 * i};
}

// Returns one entry for each player but one: an item id such as 1008 for a draw of 8, or -1 for
// none. Draws are independent, so two opponents may wear the same item.
std::vector<int> Equipment::RandomAIEqm(int totalPlayers) {
    std::vector<int> eqms;
    for (int i = 0; i <= totalPlayers - 2; ++i) {
        DrawRange r = AIEqmDrawRange(totalPlayers, i);
        int n = engine::Random::Range(r.low, r.high);
        eqms.push_back(n >= 1 && n <= totals ? 1000 + n : -1);
    }
    const int count = static_cast<int>(eqms.size());
    // Shuffles by swapping, so a position in the list does not reveal which draw range it came
    // from.
    for (int idx = 0; idx < count; ++idx) {
        int j = engine::Random::Range(0, count);
        if (j != idx) std::swap(eqms[static_cast<std::size_t>(idx)], eqms[static_cast<std::size_t>(j)]);
    }
    return eqms;
}

// Null only when the record is not an object; a bad member just keeps its default. The id comes
// from the record, not from the file name, and state() builds its preference keys from it.
std::shared_ptr<Equipment> Equipment::FromJson(const nlohmann::json& j, std::string_view source) {
    if (!j.is_object()) {
        engine::Log::Warning("[progress] head item {} is not an object", source);
        return nullptr;
    }
    auto e = std::make_shared<Equipment>();
    // The highest accepted number is 0 because the enum has a single value; a new part needs this
    // limit raised.
    content::ReadEnum(j, "part", e->part, 0, source);
    content::Read(j, "id", e->id, source);
    content::Read(j, "eqm_name", e->eqm_name, source);
    content::Read(j, "icon", e->icon, source);
    content::Read(j, "_skill", e->_skill, source);
    content::Read(j, "skillLevel", e->skillLevel, source);
    content::ReadEnum(j, "unlockCondition", e->unlockCondition, 0, source);
    content::Read(j, "clear_league", e->clear_league, source);
    content::Read(j, "prices", e->prices, source);
    content::Read(j, "desc", e->desc, source);
    return e;
}

}  // namespace gameplay
