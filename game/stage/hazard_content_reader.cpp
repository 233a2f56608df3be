/*
 * Turns the two parsed parts of the hazard file into StageContent and logs a warning for what it
 * refuses. ReadTuning salvages value by value: a bad number is dropped and its neighbours still
 * count. ReadLeagues works row by row through RowReader, which fills a fresh LeagueHazards and, at
 * the first fault, leaves the reason in problem for the caller to log. Both look names up in
 * HazardRegistry, so the hazards must be registered before either runs; the two fill separate
 * members and can run in either order.
 */
#include "game/stage/hazard_content_reader.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/io/json_reader.hpp"
#include "game/stage/hazard_registry.hpp"
#include "game/stage/stage_content.hpp"

namespace gameplay {

namespace {

using Json = nlohmann::json;

constexpr const char* kSource = "Stages/stage_hazards";

// Names from the file go into log lines: short, and nothing that could break the line.
std::string Shown(std::string_view text) {
    // The cut is at 40 bytes, so a 41-byte name shows 40 and three dots. The cast matters where
    // char is signed: without it the bytes of non-ASCII letters would be negative, fall below 0x20
    // and turn into question marks.
    std::string out;
    for (char c : text.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > 40) out += "...";
    return out;
}

std::string_view Kind(const Json& j) { return engine::JsonReader::KindOf(j); }

const HazardTuningField* FieldOf(const HazardType& type, std::string_view key) {
    for (const HazardTuningField& field : type.fields)
        if (field.key == key) return &field;
    return nullptr;
}

// Collects just the accepted values. A key left out here lets the component's own default stand
// when the hazard is built, so a refused value needs no substitute.
HazardTuning ReadOne(const HazardType& type, const Json& values) {
    HazardTuning tuning;
    for (const auto& [key, value] : values.items()) {
        const HazardTuningField* field = FieldOf(type, key);
        if (!field) {
            engine::Log::Warning("[gameplay] {}: hazard {} has no value \"{}\"; it is ignored", kSource, type.name, Shown(key));
            continue;
        }
        if (!value.is_number()) {
            engine::Log::Warning("[gameplay] {}: {}.{} is {}, not a number; the built-in value is kept", kSource, type.name,
                                 key, Kind(value));
            continue;
        }
        const double v = value.get<double>();
        // Both limits are allowed: with a range of 0 to 1000, 1000 passes and 1000.5 does not. A
        // NaN would slip through both comparisons, hence the finiteness test.
        if (!std::isfinite(v) || v < field->min || v > field->max) {
            engine::Log::Warning("[gameplay] {}: {}.{} = {} is outside {} to {}; the built-in value is kept", kSource,
                                 type.name, key, v, field->min, field->max);
            continue;
        }
        tuning.Set(key, static_cast<float>(v));
    }
    // Runs after all values are in, because the two ends may come in either order. A pair is
    // compared when both ends were accepted: a minShootDelay of 5 with a maxShootDelay of 2
    // becomes 2 and 5.
    for (const auto& [lowKey, highKey] : type.ranges) {
        const auto low = tuning.Find(lowKey), high = tuning.Find(highKey);
        if (low && high && *low > *high) {
            engine::Log::Warning("[gameplay] {}: {}.{} is above {}; the two are swapped", kSource, type.name, lowKey, highKey);
            tuning.Set(lowKey, *high);
            tuning.Set(highKey, *low);
        }
    }
    return tuning;
}

// A row is taken whole or not at all; `problem` says why not.
struct RowReader {
    // Set by the method that fails and read by ReadLeagues after Row returns false.
    std::string problem;

    std::optional<HazardOption> Option(const Json& j, bool onGround) {
        HazardOption option;
        if (j.is_string()) {
            option.hazard = j.get<std::string>();
        } else if (j.is_object() && j.contains("hazard") && j["hazard"].is_string()) {
            option.hazard = j["hazard"].get<std::string>();
            if (auto w = j.find("weight"); w != j.end()) {
                // The type is tested before the value is read, since get throws on a non-number.
                // The range is tested as long long: 4294967297 would shrink to 1 in a 32-bit int
                // and pass. A weight written as 2.0 is refused, because JSON holds it as a
                // floating-point number.
                if (!w->is_number_integer() || w->get<long long>() < 1 || w->get<long long>() > HazardContentReader::kMaxWeight) {
                    problem = "the weight of " + Shown(option.hazard) + " is not a whole number from 1 to " +
                              std::to_string(HazardContentReader::kMaxWeight);
                    return std::nullopt;
                }
                option.weight = w->get<int>();
            }
        } else {
            problem = "an option is " + std::string(Kind(j)) + ", not a hazard name";
            return std::nullopt;
        }
        const HazardType* type = HazardRegistry::Find(option.hazard);
        if (!type) {
            problem = "there is no hazard \"" + Shown(option.hazard) + "\"";
            return std::nullopt;
        }
        if (type->mount == HazardMount::Arena) {
            problem = option.hazard + " belongs to the whole arena, not to a place";
            return std::nullopt;
        }
        if (type->mount == HazardMount::Wrap && onGround) {
            problem = option.hazard + " wraps platforms and cannot go on the ground";
            return std::nullopt;
        }
        return option;
    }

    // An empty list is valid and means no hazard there. After a failure out may hold the options
    // read so far, which does no harm because ReadLeagues then drops the whole LeagueHazards.
    bool Choice(const Json& j, bool onGround, HazardChoice& out, const char* what) {
        if (!j.is_array()) {
            problem = std::string(what) + " is " + std::string(Kind(j)) + ", not a list";
            return false;
        }
        out.clear();
        for (const Json& item : j) {
            auto option = Option(item, onGround);
            if (!option) return false;
            out.push_back(std::move(*option));
        }
        return true;
    }

    // A missing place counts as success and leaves both choices as they were. A plain list is
    // checked once and then copied to the second pair of faces.
    bool Place(const Json& row, const char* key, bool onGround, HazardChoice& upDown, HazardChoice& leftRight) {
        auto it = row.find(key);
        if (it == row.end()) return true;
        if (it->is_array()) {
            if (!Choice(*it, onGround, upDown, key)) return false;
            leftRight = upDown;
            return true;
        }
        if (!it->is_object()) {
            problem = std::string(key) + " is " + std::string(Kind(*it)) + ", not a list or an object";
            return false;
        }
        // An unknown face costs the league its row, unlike an unknown row member, which Row merely
        // reports.
        for (const auto& [face, _] : it->items())
            if (face != "upDown" && face != "leftRight") {
                problem = std::string(key) + " has a face \"" + Shown(face) + "\"; the faces are upDown and leftRight";
                return false;
            }
        if (auto f = it->find("upDown"); f != it->end() && !Choice(*f, onGround, upDown, "upDown")) return false;
        if (auto f = it->find("leftRight"); f != it->end() && !Choice(*f, onGround, leftRight, "leftRight")) return false;
        return true;
    }

    bool Ambient(const Json& row, LeagueHazards& out) {
        auto it = row.find("ambient");
        if (it == row.end()) return true;
        if (!it->is_object() || !it->contains("hazard") || !(*it)["hazard"].is_string()) {
            problem = "ambient is not an object with a hazard name";
            return false;
        }
        const std::string name = (*it)["hazard"].get<std::string>();
        const HazardType* type = HazardRegistry::Find(name);
        if (!type) {
            problem = "there is no hazard \"" + Shown(name) + "\"";
            return false;
        }
        if (type->mount != HazardMount::Arena) {
            problem = name + " stands on a place; it cannot be the ambient hazard";
            return false;
        }
        auto chance = it->find("chance");
        // Written as a negated inside test so that a NaN is refused too; 0 and 1 themselves are
        // allowed. This is the last check before out is written, so a failure leaves the ambient
        // fields untouched.
        if (chance == it->end() || !chance->is_number() || !(chance->get<double>() >= 0 && chance->get<double>() <= 1)) {
            problem = "the ambient chance is not a number from 0 to 1";
            return false;
        }
        out.ambient = name;
        out.ambientChance = chance->get<float>();
        return true;
    }

    bool Row(const Json& row, LeagueHazards& out) {
        for (const auto& [key, _] : row.items())
            if (key != "league" && key != "ground" && key != "platform" && key != "ambient")
                engine::Log::Warning("[gameplay] {}: a league row has an unknown member \"{}\"; it is ignored", kSource, Shown(key));
        return Place(row, "ground", true, out.groundUpDown, out.groundLeftRight) &&
               Place(row, "platform", false, out.platformUpDown, out.platformLeftRight) && Ambient(row, out);
    }
};

}  // namespace

// An entry replaces the tuning content held for that hazard as a whole, even when none of its
// values was accepted; hazards that are not named keep what content already has.
void HazardContentReader::ReadTuning(const Json& hazards, StageContent& content) {
    if (!hazards.is_object()) {
        engine::Log::Warning("[gameplay] {}: hazards is {}, not an object; the built-in values are used", kSource, Kind(hazards));
        return;
    }
    for (const auto& [name, values] : hazards.items()) {
        const HazardType* type = HazardRegistry::Find(name);
        if (!type) {
            engine::Log::Warning("[gameplay] {}: there is no hazard \"{}\"; its values are ignored", kSource, Shown(name));
            continue;
        }
        if (!values.is_object()) {
            engine::Log::Warning("[gameplay] {}: hazard {} is {}, not an object; its built-in values are used", kSource, name,
                                 Kind(values));
            continue;
        }
        content.hazardTuning[name] = ReadOne(*type, values);
    }
}

// The table is built aside and moved in at the end. A league with no row in the list gets no
// entry, even if the built-in table has one, so an empty list gives an empty table.
void HazardContentReader::ReadLeagues(const Json& leagues, StageContent& content) {
    const std::map<int, LeagueHazards> builtIn = StageContent::BuiltInLeagueHazards();
    if (!leagues.is_array()) {
        engine::Log::Warning("[gameplay] {}: leagues is {}, not a list; the built-in table is used", kSource, Kind(leagues));
        content.leagueHazards = builtIn;
        return;
    }
    std::map<int, LeagueHazards> table;
    std::set<int> seen;
    for (std::size_t i = 0; i < leagues.size(); ++i) {
        const Json& row = leagues[i];
        auto league = row.is_object() ? row.find("league") : row.end();
        if (!row.is_object() || league == row.end() || !league->is_number_integer() || league->get<long long>() < 1 ||
            league->get<long long>() > kMaxLeague) {
            engine::Log::Warning("[gameplay] {}: league row {} has no league from 1 to {}; it is skipped", kSource, i + 1, kMaxLeague);
            continue;
        }
        const int number = league->get<int>();
        // The number is marked as seen before the row is read, so a good second row does not
        // rescue a faulty first one: the league falls back to its built-in row, or to none.
        if (!seen.insert(number).second) {
            engine::Log::Warning("[gameplay] {}: league {} has a second row; the first one holds", kSource, number);
            continue;
        }
        RowReader reader;
        LeagueHazards hazards;
        if (reader.Row(row, hazards)) {
            table[number] = std::move(hazards);
        } else if (auto it = builtIn.find(number); it != builtIn.end()) {
            engine::Log::Warning("[gameplay] {}: league {}: {}; the built-in row is used", kSource, number, reader.problem);
            table[number] = it->second;
        } else {
            engine::Log::Warning("[gameplay] {}: league {}: {}; the league has no hazards", kSource, number, reader.problem);
        }
    }
    content.leagueHazards = std::move(table);
}

}  // namespace gameplay
