/*
 * Converts battle results to JSON and back, and enum values to their names in that JSON. ToJson
 * and FromJson must agree on the key names, since a key that is changed on one side reads back as
 * its default or makes the result fail. FromJson insists on the few fields that identify a battle
 * and its events and fills in defaults for the others. Errors found on the way, thrown or not, end
 * as an empty optional with a reason.
 */
#include "tools/sim/battle_result.hpp"

namespace sim {
namespace {
using nlohmann::json;

// The position of a name is the value of its enumerator, so both lists must keep the order of the
// enums. The names are written into the results, and renaming one makes results written earlier
// unreadable.
constexpr std::array<const char*, 5> kOutcomeNames = {"win", "loss", "capped", "hung", "crashed"};
constexpr std::array<const char*, 4> kCauseNames = {"dash", "skill", "hazard", "self_destruct"};

json ItemJson(const Item& i) { return json{{"id", i.id}, {"name", i.name}}; }
template <class T>
json ArrayJson(const std::array<T, 3>& a) {
    return json::array({a[0], a[1], a[2]});
}
// Leaves the entries of out as they are when the key is missing, is not an array or holds
// something other than a number at that place. Entries beyond the third are ignored.
template <class T>
void ArrayFrom(const json& j, const char* key, std::array<T, 3>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    for (std::size_t i = 0; i < out.size() && i < it->size(); ++i)
        if ((*it)[i].is_number()) out[i] = (*it)[i].get<T>();
}

// Something that is not an object gives a default Item. An object without an id gets -1, which the
// report counts as nothing equipped. An id of the wrong type throws, and FromJson catches it.
Item ItemFrom(const json& j) {
    Item i;
    if (j.is_object()) {
        i.id = j.value("id", -1);
        i.name = j.value("name", "");
    }
    return i;
}
}  // namespace

// Indexes the table without a check, so the value must be one of the enumerators.
const char* ToString(Outcome o) { return kOutcomeNames[static_cast<std::size_t>(o)]; }
// Names must match exactly, including case; FromJson refuses the whole result when the outcome is
// not in the list.
std::optional<Outcome> ParseOutcome(std::string_view s) {
    for (std::size_t i = 0; i < kOutcomeNames.size(); ++i)
        if (s == kOutcomeNames[i]) return static_cast<Outcome>(i);
    return std::nullopt;
}
const char* ToString(KnockOutCause c) { return kCauseNames[static_cast<std::size_t>(c)]; }
std::optional<KnockOutCause> ParseCause(std::string_view s) {
    for (std::size_t i = 0; i < kCauseNames.size(); ++i)
        if (s == kCauseNames[i]) return static_cast<KnockOutCause>(i);
    return std::nullopt;
}

// Fields that do not apply are left out rather than written as empty: skill and how of a
// knock-out, the note and the career. FromJson restores the missing ones as -1, an empty text or
// no career.
json ToJson(const BattleResult& r) {
    json fighters = json::array();
    for (const FighterRecord& f : r.fighters) {
        json skills = json::array();
        for (const Item& s : f.skills) skills.push_back(ItemJson(s));
        fighters.push_back({{"id", f.id},
                            {"name", f.name},
                            {"skills", skills},
                            {"head", ItemJson(f.head)},
                            {"lives_left", f.livesLeft},
                            {"kills", f.kills},
                            {"eliminated", f.eliminated},
                            {"damage_dealt", f.damageDealt},
                            {"skill_damage", ArrayJson(f.skillDamage)},
                            {"skill_knock_outs", ArrayJson(f.skillKnockOuts)},
                            {"skill_avoided", ArrayJson(f.skillAvoided)}});
    }
    json kos = json::array();
    for (const KnockOut& k : r.knockOuts) {
        json ko = {{"t", k.t}, {"victim", k.victim}, {"attacker", k.attacker}, {"cause", ToString(k.cause)}};
        // A negative skill means that no skill is recorded for this knock-out.
        if (k.skill >= 0) ko["skill"] = k.skill;
        if (!k.how.empty()) ko["how"] = k.how;
        kos.push_back(std::move(ko));
    }
    json j = {{"index", r.index},
              // Seeds are full 64-bit numbers; as text they survive every JSON reader.
              {"seed", std::to_string(r.seed)},
              {"league", r.league},
              {"outcome", ToString(r.outcome)},
              {"length", r.length},
              {"simulated", r.simulated},
              {"cpu_seconds", r.cpuSeconds},
              {"rank_points", r.rankPoints},
              {"coins", r.coins},
              {"fighters", fighters},
              {"knock_outs", kos},
              {"log_warnings", r.logWarnings},
              {"log_errors", r.logErrors}};
    if (!r.note.empty()) j["note"] = r.note;
    // The presence of this object is what marks a career battle when the result is read back.
    if (r.career) {
        const CareerStep& c = *r.career;
        j["career"] = {{"career", c.career},   {"battle", c.battle}, {"league", c.league},
                       {"rank", c.rank},       {"rank_points", c.rankPoints},
                       {"coins", c.coins},     {"lv_attack", c.lvAttack},
                       {"lv_defense", c.lvDefense}};
    }
    return j;
}

// Returns the result, or nullopt with the reason in error, which is left alone on success. The
// index, seed, league and outcome are required, as are each fighter's id and each knock-out's
// victim and cause. A result is taken whole or not at all: one bad knock-out discards the battle.
std::optional<BattleResult> FromJson(const json& j, std::string& error) {
    auto bad = [&](const std::string& why) {
        error = why;
        return std::nullopt;
    };
    if (!j.is_object()) return bad("a result is a JSON object");
    try {
        BattleResult r;
        r.index = j.at("index").get<int>();
        const json& seed = j.at("seed");
        // Takes the text that ToJson writes and also a plain number.
        if (seed.is_string()) {
            std::size_t used = 0;
            const std::string text = seed.get<std::string>();
            r.seed = std::stoull(text, &used);
            // stoull stops at the first character that is not a digit, so "12x" would pass as 12
            // without this comparison. Text without digits or a number beyond 64 bits makes it
            // throw, which the catch below turns into an error.
            if (used != text.size()) return bad("\"seed\" is not a whole number");
        } else {
            r.seed = seed.get<std::uint64_t>();
        }
        r.league = j.at("league").get<int>();
        auto outcome = ParseOutcome(j.at("outcome").get<std::string>());
        if (!outcome) return bad("unknown \"outcome\"");
        r.outcome = *outcome;
        r.length = j.value("length", 0.0f);
        r.simulated = j.value("simulated", 0.0f);
        r.cpuSeconds = j.value("cpu_seconds", 0.0);
        r.rankPoints = j.value("rank_points", 0);
        r.coins = j.value("coins", 0);
        r.logWarnings = j.value("log_warnings", 0);
        r.logErrors = j.value("log_errors", 0);
        r.note = j.value("note", "");
        // A missing list counts as an empty one, so a result without fighters is still valid;
        // Summarize allows for that.
        for (const json& f : j.value("fighters", json::array())) {
            FighterRecord fr;
            fr.id = f.at("id").get<int>();
            fr.name = f.value("name", "");
            const json skills = f.value("skills", json::array());
            // Stops at the shorter of the two, so missing slots keep their default Item and
            // surplus ones are dropped.
            for (std::size_t s = 0; s < fr.skills.size() && s < skills.size(); ++s) fr.skills[s] = ItemFrom(skills[s]);
            fr.head = ItemFrom(f.value("head", json::object()));
            fr.livesLeft = f.value("lives_left", 0);
            fr.kills = f.value("kills", 0);
            fr.eliminated = f.value("eliminated", false);
            fr.damageDealt = f.value("damage_dealt", 0.0f);
            ArrayFrom(f, "skill_damage", fr.skillDamage);
            ArrayFrom(f, "skill_knock_outs", fr.skillKnockOuts);
            ArrayFrom(f, "skill_avoided", fr.skillAvoided);
            r.fighters.push_back(std::move(fr));
        }
        for (const json& k : j.value("knock_outs", json::array())) {
            KnockOut ko;
            ko.t = k.value("t", 0.0f);
            ko.victim = k.at("victim").get<int>();
            // Without an attacker the value is -1, which matches no fighter's index.
            ko.attacker = k.value("attacker", -1);
            auto cause = ParseCause(k.at("cause").get<std::string>());
            if (!cause) return bad("unknown knock-out \"cause\"");
            ko.cause = *cause;
            ko.skill = k.value("skill", -1);
            ko.how = k.value("how", "");
            r.knockOuts.push_back(ko);
        }
        if (j.contains("career")) {
            const json& c = j["career"];
            CareerStep s;
            s.career = c.value("career", 0);
            s.battle = c.value("battle", 0);
            // These defaults describe the bottom of the ladder and agree with those of CareerLine:
            // league 1, rank 100 and levels of 1.
            s.league = c.value("league", 1);
            s.rank = c.value("rank", 100);
            s.rankPoints = c.value("rank_points", 100);
            s.coins = c.value("coins", 0);
            s.lvAttack = c.value("lv_attack", 1);
            s.lvDefense = c.value("lv_defense", 1);
            r.career = s;
        }
        return r;
    } catch (const std::exception& e) {
        return bad(std::string("malformed result: ") + e.what());
    }
}

}  // namespace sim
