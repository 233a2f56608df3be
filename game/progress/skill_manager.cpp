/*
 * Keeps the player's skill collection: loads and repairs the saved file, draws skills, records
 * grants, and scales values by level. Load takes the file's text or else the built-in collection,
 * reads it into a ReadRecord that notes every problem, rebuilds damaged data on the built-in list,
 * clamps it and merges in the built-in texts. All of this ends in the shared skillData, which the
 * draw and grant methods then work on. Draws only return pointers into that list, GotSkill raises
 * the counts, and neither writes the file, so a Save has to follow.
 */
#include "game/progress/skill_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/json_reader.hpp"
#include "game/progress/progress_hooks.hpp"

namespace gameplay {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// One "skills" element as read, with what could not be read.
struct ReadEntry {
    SkillInfo info;
    // Both flags stay true when the member is simply missing; they turn false only when a value
    // was there and could not be used. Rebuild relies on this to decide which values to carry
    // over.
    bool idOk = true;
    bool countOk = true;
};

// The defaults here are those of a new record, so a reader that leaves a member untouched gives
// the fresh-install value.
struct ReadRecord {
    int gacha_lv = 1;
    int gacha_count = 0;
    bool gachaLvOk = true;
    bool gachaCountOk = true;
    std::vector<ReadEntry> skills;
    std::vector<std::string> problems;
};

// A missing member keeps the new-record value; one of the wrong type keeps it too and is reported.
bool ReadIntMember(const json& obj, const char* key, int& out, std::vector<std::string>& problems,
                   const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (it->is_number_integer()) {
        // An unsigned value too big for long long is capped first; converting it directly could
        // wrap to a negative number that passes the int check. A stored 3000000000 fits long long
        // but not int, so it is reported as out of range and the default stays.
        long long v = it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                          ? std::numeric_limits<long long>::max()
                          : it->get<long long>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return true;
        }
    }
    problems.push_back(fmt::format("{}\"{}\" is {}, not an int", where, key,
                                   it->is_number_integer() ? "out of range" : engine::JsonReader::KindOf(*it)));
    return false;
}

bool ReadStringMember(const json& obj, const char* key, std::string& out, std::vector<std::string>& problems,
                      const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    problems.push_back(fmt::format("{}\"{}\" is not a string", where, key));
    return false;
}

// Reads as much as it can instead of stopping at the first problem, so that Rebuild can rescue
// every count that is still readable. A missing "skills" member is no problem and gives an empty
// list.
ReadRecord ReadSkillData(const json& j) {
    ReadRecord r;
    if (!j.is_object()) {
        r.problems.push_back("the top level is not an object");
        return r;
    }
    r.gachaLvOk = ReadIntMember(j, "gacha_lv", r.gacha_lv, r.problems, "");
    r.gachaCountOk = ReadIntMember(j, "gacha_count", r.gacha_count, r.problems, "");
    auto it = j.find("skills");
    if (it == j.end()) return r;
    if (!it->is_array()) {
        r.problems.push_back("\"skills\" is not an array");
        return r;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& e = (*it)[i];
        std::string where = fmt::format("skills[{}].", i);
        ReadEntry entry;
        if (!e.is_object()) {
            r.problems.push_back(fmt::format("skills[{}] is not an object", i));
            // A placeholder keeps the later entries at their own index, which the checks in Load
            // and the merge compare position by position.
            entry.idOk = entry.countOk = false;
            r.skills.push_back(std::move(entry));
            continue;
        }
        entry.idOk = ReadIntMember(e, "id", entry.info.id, r.problems, where);
        ReadStringMember(e, "name", entry.info.name, r.problems, where);
        ReadStringMember(e, "desc", entry.info.desc, r.problems, where);
        ReadIntMember(e, "rarity", entry.info.rarity, r.problems, where);
        entry.countOk = ReadIntMember(e, "count", entry.info.count, r.problems, where);
        r.skills.push_back(std::move(entry));
    }
    return r;
}

// Drops the flags and problems, so it suits a record that was read without problems or one for
// which no built-in collection is available to rebuild on.
SkillManager::SkillData ToRecord(const ReadRecord& r) {
    SkillManager::SkillData d;
    d.gacha_lv = r.gacha_lv;
    d.gacha_count = r.gacha_count;
    for (const auto& e : r.skills) d.skills.push_back(e.info);
    return d;
}

// The built-in collection as last read without a problem, with the text it was read from. Every
// battle loads the collection (and merges the built-in one into it), and the simulator plays
// thousands of battles in one process: the same text is not parsed again.
struct CleanBuiltIn {
    std::string text;
    SkillManager::SkillData data;
};
std::optional<CleanBuiltIn>& LastCleanBuiltIn() {
    static std::optional<CleanBuiltIn> last;
    return last;
}
// Compares the whole text, so a changed built-in collection is parsed again. The pointer leads
// into the cache and is valid only until RememberBuiltIn replaces the entry.
const SkillManager::SkillData* KnownBuiltIn(const std::string& text) {
    const auto& last = LastCleanBuiltIn();
    return last && last->text == text ? &last->data : nullptr;
}
void RememberBuiltIn(const std::string& text, const SkillManager::SkillData& data) { LastCleanBuiltIn() = CleanBuiltIn{text, data}; }

// Gives a collection only when it was read without a single problem; a missing, empty or damaged
// resource gives nullopt, and callers then go on without a reference list.
std::optional<SkillManager::SkillData> ParseBuiltIn() {
    auto text = engine::Resources::LoadText(SkillManager::kBuiltInPath);
    if (!text || text->empty()) return std::nullopt;
    if (const SkillManager::SkillData* known = KnownBuiltIn(*text)) return *known;
    std::string error;
    std::optional<json> j = engine::JsonReader::Parse(*text, SkillManager::kBuiltInPath, error);
    ReadRecord r = j ? ReadSkillData(*j) : ReadRecord{};
    if (!j || !r.problems.empty()) {
        engine::Log::Error("[progress] the built-in skill collection \"{}\" is damaged: {}", SkillManager::kBuiltInPath,
                           j ? r.problems.front() : error);
        return std::nullopt;
    }
    SkillManager::SkillData d = ToRecord(r);
    RememberBuiltIn(*text, d);
    return d;
}

// A damaged file's collection, rebuilt on the built-in one: every count and the draw progress
// that could still be read are kept, the rest start as on a fresh install.
SkillManager::SkillData Rebuild(const SkillManager::SkillData& builtIn, const ReadRecord& r) {
    // Starting from the built-in list keeps its order, names and rarities; the file contributes
    // only numbers. If the file repeats an id, the first entry decides: id 5 with count 12 and
    // later with count 3 gives 12.
    SkillManager::SkillData d = builtIn;
    if (r.gachaLvOk) d.gacha_lv = r.gacha_lv;
    if (r.gachaCountOk) d.gacha_count = r.gacha_count;
    for (auto& s : d.skills) {
        for (const auto& e : r.skills) {
            if (!e.idOk || e.info.id != s.id) continue;
            if (e.countOk) s.count = e.info.count;
            break;
        }
    }
    return d;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    // Lists the first four problems only, so six problems end in "; and 2 more" and a badly
    // damaged file does not flood the log.
    for (std::size_t i = 0; i < parts.size() && i < 4; ++i) out += (i ? "; " : "") + parts[i];
    if (parts.size() > 4) out += fmt::format("; and {} more", parts.size() - 4);
    return out;
}

// Values no draw or grant can produce; fixed in place so the draws stay within their tables.
bool ClampRecord(SkillManager::SkillData& d) {
    // The level feeds both the rarity thresholds in GachaSkill and the number of better draws in
    // Gacha10Skills, which are meant for levels 1 to 10.
    bool changed = false;
    if (d.gacha_lv < 1 || d.gacha_lv > 10) {
        int fixed = std::clamp(d.gacha_lv, 1, 10);
        engine::Log::Warning("[progress] skill data \"gacha_lv\" = {} is out of range 1..10; using {}", d.gacha_lv, fixed);
        d.gacha_lv = fixed;
        changed = true;
    }
    if (d.gacha_count < 0) {
        engine::Log::Warning("[progress] skill data \"gacha_count\" = {} is negative; using 0", d.gacha_count);
        d.gacha_count = 0;
        changed = true;
    }
    for (auto& s : d.skills) {
        if (s.count < 0) {
            engine::Log::Warning("[progress] skill {} has count {}; using 0", s.id, s.count);
            s.count = 0;
            changed = true;
        }
    }
    return changed;
}

// The merge of the built-in collection into the loaded one; returns whether it saved.
bool MergeBuiltIn() {
    auto builtIn = ParseBuiltIn();
    // Without a readable built-in collection the loaded list is left untouched, since there is
    // nothing to compare it with.
    if (!builtIn || !SkillManager::skillData) return false;
    auto& list = SkillManager::skillData->skills;
    const auto& b = builtIn->skills;
    while (list.size() > b.size()) list.pop_back();
    bool changed = false;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i >= list.size()) {
            // A file with 8 entries against 10 built-in ones gets the last two here, with their
            // built-in counts. Appending can move the list's storage, so SkillInfo pointers taken
            // earlier must not be used after a merge.
            list.push_back(b[i]);
            changed = true;
            continue;
        }
        SkillInfo& s = list[i];
        // Entries are matched by position and then by id; on a mismatch the saved entry stays as
        // it is. The count is never compared or changed, because it belongs to the player.
        if (s.id != b[i].id) continue;
        if (s.name != b[i].name) s.name = b[i].name, changed = true;
        if (s.desc != b[i].desc) s.desc = b[i].desc, changed = true;
        if (s.rarity != b[i].rarity) s.rarity = b[i].rarity, changed = true;
    }
    if (changed) {
        engine::Log::Info(" skill data had updated");
        SkillManager::Save();
    }
    return changed;
}

}  // namespace

fs::path SkillManager::dataPath() { return engine::DataFolder::File(kFileName); }

// Leaves skillData set on every path, if only to an empty record, so later calls find a collection
// object. It can also write the file, when a repair or the merge changed something.
void SkillManager::Load() {
    // Records of an earlier grant point into the list this load replaces.
    ClearLastGotSkillList();
    const fs::path path = dataPath();
    // Missing, unreadable (said, and left alone) or oversized (moved aside): the built-in one is used.
    std::error_code ec;
    const bool existed = !path.empty() && fs::exists(path, ec);
    std::optional<std::string> text = existed ? engine::ReadSaveFile(path) : std::nullopt;
    const bool fromFile = text.has_value();
    // The file was there, could not be read and is now gone, so ReadSaveFile moved it aside. A
    // file that is still in place was merely unreadable, and this flag does not ask for it to be
    // overwritten.
    const bool setAside = existed && !fromFile && !fs::exists(path, ec);
    if (!text) text = engine::Resources::LoadText(kBuiltInPath);
    if (!text) {
        engine::Log::Error("[progress] no skill collection: neither \"{}\" nor the built-in \"{}\" could be read",
                           path.string(), kBuiltInPath);
        // Returning right after this keeps the empty record from being saved.
        skillData = SkillData{};
        return;
    }

    bool needSave = setAside;  // a fresh file takes the damaged one's place
    std::string error;
    // The cache is consulted only for built-in text; the player's file is always parsed.
    const SkillData* knownBuiltIn = fromFile ? nullptr : KnownBuiltIn(*text);
    std::optional<json> j;
    if (!knownBuiltIn) j = engine::JsonReader::Parse(*text, fromFile ? path.filename().string() : kBuiltInPath, error);
    if (knownBuiltIn) {
        skillData = *knownBuiltIn;
    } else if (!j) {
        if (fromFile) {
            engine::MoveAside(path, error);
            engine::Log::Warning("[progress] skill data at {} is not JSON the game can read; moved aside, the built-in collection is used",
                                 path.string());
            // The built-in collection may be unreadable as well, in which case the player starts
            // with an empty one.
            skillData = ParseBuiltIn().value_or(SkillData{});
            needSave = true;
        } else {
            engine::Log::Error("[progress] the built-in skill collection is damaged: {}", error);
            skillData = SkillData{};
            return;
        }
    } else {
        ReadRecord r = ReadSkillData(*j);
        // Text that is itself the built-in collection needs no comparison with it, so the id
        // checks below run only for the player's file.
        std::optional<SkillData> builtIn = fromFile ? ParseBuiltIn() : std::nullopt;
        if (builtIn) {
            // Entries past the built-in list are dropped by the merge; the others must be skills
            // that exist, once each.
            std::set<int> known, seen, appended;
            for (const auto& s : builtIn->skills) known.insert(s.id);
            // The merge appends the built-in entries past the file's end; one of those already in
            // the file would then be there twice (and another skill missing).
            for (std::size_t i = r.skills.size(); i < builtIn->skills.size(); ++i) appended.insert(builtIn->skills[i].id);
            // Only positions present in both lists are checked, because the merge cuts off
            // anything longer.
            for (std::size_t i = 0; i < r.skills.size() && i < builtIn->skills.size(); ++i) {
                const ReadEntry& e = r.skills[i];
                // An unreadable id has already been reported by ReadSkillData.
                if (!e.idOk) continue;
                // The last of these cases catches a lost entry. With built-in ids 1 to 10 and a
                // file that lacks id 4, the file's nine entries end in id 10 and the merge would
                // append id 10 again. The insert in the second case also records the id, so it has
                // to run for each known one.
                if (!known.count(e.info.id))
                    r.problems.push_back(fmt::format("skills[{}] has the unknown id {}", i, e.info.id));
                else if (!seen.insert(e.info.id).second)
                    r.problems.push_back(fmt::format("skills[{}] repeats the id {}", i, e.info.id));
                else if (appended.count(e.info.id))
                    r.problems.push_back(fmt::format("skills[{}] holds the id {} out of its place in a shortened list", i,
                                                     e.info.id));
            }
        }
        // Rebuilding needs a built-in collection to build on. Without one, the branch below keeps
        // whatever could be read and leaves the file where it is.
        if (fromFile && !r.problems.empty() && builtIn) {
            std::string why = Join(r.problems);
            engine::MoveAside(path, why);
            engine::Log::Warning("[progress] skill data at {} was damaged ({}); moved aside, the built-in collection "
                                 "merged in with the counts that could be read",
                                 path.string(), why);
            skillData = Rebuild(*builtIn, r);
            needSave = true;
        } else {
            if (!r.problems.empty())
                engine::Log::Warning("[progress] skill data has unreadable members: {}", Join(r.problems));
            skillData = ToRecord(r);
            // Remembered before clamping and merging, so the cached copy matches the text it is
            // stored with.
            if (!fromFile && r.problems.empty()) RememberBuiltIn(*text, *skillData);
        }
    }
    // Clamping comes before the merge because the merge may save, and that save should already
    // hold the corrected values.
    if (ClampRecord(*skillData)) needSave = true;
    bool saved = MergeBuiltIn();
    // Skipped when the merge has already written the same record.
    if (needSave && !saved) Save();
}

void SkillManager::Save() {
    if (!skillData) {
        engine::Log::Warning("[progress] no skill collection loaded; nothing to save");
        return;
    }
    fs::path path = dataPath();
    // The folder is this machine's: console only, so the traces of two runs compare.
    engine::Log::InfoLocal("save path {}", path.string());
    std::string text = ToJson(*skillData);
    engine::Log::Info("save json {}", text);
    if (path.empty()) return;  // the data folder has said why
    engine::WriteFileAtomic(path, text);
}

// Uses ordered_json so that members keep the order of insertion; plain json would sort them by
// name. Cached icons and templates are not written, since they can be read again from the id.
std::string SkillManager::ToJson(const SkillData& data) {
    nlohmann::ordered_json j;
    j["gacha_lv"] = data.gacha_lv;
    j["gacha_count"] = data.gacha_count;
    j["skills"] = nlohmann::ordered_json::array();
    for (const auto& s : data.skills) {
        nlohmann::ordered_json e;
        e["id"] = s.id;
        e["name"] = s.name;
        e["desc"] = s.desc;
        e["rarity"] = s.rarity;
        e["count"] = s.count;
        j["skills"].push_back(std::move(e));
    }
    return j.dump();
}

// Applies the merge to the collection in memory without reading the player's file again; does
// nothing before a Load.
void SkillManager::CheckAndUpdateSkillData() { MergeBuiltIn(); }

// Deletes only the file. The collection in memory stays, and a later Save would write it back.
void SkillManager::ResetData() {
    fs::path path = dataPath();
    std::error_code ec;
    if (!path.empty() && fs::exists(path, ec)) fs::remove(path, ec);
    if (ec) engine::Log::Warning("[progress] could not delete {}: {}", path.string(), ec.message());
}

int SkillManager::totalSkills() { return skillData ? static_cast<int>(skillData->skills.size()) : 0; }

std::vector<SkillInfo>& SkillManager::skillList() {
    // Creates an empty record when nothing is loaded, unlike totalSkills and GetSkillInfo, which
    // leave the unset state alone.
    if (!skillData) skillData = SkillData{};
    return skillData->skills;
}

int SkillManager::gachaLv() { return skillData ? skillData->gacha_lv : 1; }
int SkillManager::gachaCount() { return skillData ? skillData->gacha_count : 0; }

int SkillManager::gachaPrice() { return ProgressHooks::RemoteInt("skill_gacha_price", 2500); }

// Reads the template afresh on each call instead of using the copy cached in the SkillInfo.
SkillTemplate SkillManager::GetSkillByID(int id) { return SkillInfo::ReadTemplate(id); }

// The pointer leads into the list itself, so changes through it alter the collection, and it is
// valid only until the list is replaced or grows. An unknown id gives null.
SkillInfo* SkillManager::GetSkillInfo(int id) {
    if (!skillData) return nullptr;
    for (auto& s : skillData->skills)
        if (s.id == id) return &s;
    return nullptr;
}

SkillInfo* SkillManager::GachaSkill() {
    int g = gachaLv();
    // Both entries are upper bounds on one roll from 0 to 100, not separate chances. Level 6 gives
    // 25 and 4: below 4 is rarity 3, from 4 up to 25 is rarity 2, and the remaining 75 percent is
    // rarity 1. At level 1 they are 0 and -1, so only rarity 1 comes up.
    gachaChance[1] = static_cast<float>(5 * g - 5);
    gachaChance[2] = static_cast<float>(g - 2);
    float r = engine::Random::Range(0.0f, 100.0f);
    // The rarity 3 bound is tested first because it lies inside the rarity 2 range.
    int rarity = r < gachaChance[2] ? 3 : r < gachaChance[1] ? 2 : 1;
    return GachaSkill(rarity);
}

SkillInfo* SkillManager::GachaSkill(int rarity) {
    std::vector<SkillInfo*> pool;
    for (auto& s : skillList())
        if (s.rarity == rarity) pool.push_back(&s);
    if (pool.empty()) {
        if (skillList().empty()) return nullptr;
        // The collection lacks that rarity (damaged content): draw from everything rather than fail.
        engine::Log::Warning("[progress] no skill of rarity {} in the collection; drawing from all skills", rarity);
        for (auto& s : skillList()) pool.push_back(&s);
    }
    // The top of an int Range is exclusive, so the pool's size is the right upper bound. Each
    // skill of the pool is equally likely, and the same one can come up again in the next draw.
    return pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

std::vector<SkillInfo*> SkillManager::Gacha10Skills() {
    std::vector<SkillInfo*> list;
    if (skillList().empty()) return list;
    // Half the draw level, rounded up, is the number of draws of at least rarity 2: one at level
    // 1, three at level 5, five at level 10. Each has a 30 percent chance of rarity 3.
    int k = static_cast<int>(std::ceil(gachaLv() * 0.5));
    for (int i = 0; i < k; ++i) list.push_back(engine::Random::value() < 0.3f ? GachaSkill(3) : GachaSkill(2));
    while (list.size() < 10) list.push_back(GachaSkill());
    for (int i = 0; i < k; ++i) {
        // Swaps each better draw with a random one of the ten places, so they do not always head
        // the list.
        int j = engine::Random::Range(0, 10);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
    return list;
}

void SkillManager::UpdateGachaLevel() {
    if (!skillData) return;
    // The threshold is taken before the count and level change, so it is the one for the current
    // level. At level 10 the count goes on growing without effect on the level.
    int next = gachaNextLevelUp();
    skillData->gacha_count = SaturatingAdd(skillData->gacha_count, 1);
    if (skillData->gacha_lv <= 9 && skillData->gacha_count >= next) {
        skillData->gacha_lv += 1;
        skillData->gacha_count = 0;
    }
}

void SkillManager::ClearLastGotSkillList() { last_GotSkill_list = {}; }

// Has to run before the skill's own count changes, since it takes the old count and level from
// there. Further copies in the same grant only raise the existing record's count: from 8 copies,
// grants of 1 and 3 leave one record from 8 to 12, level 1 to 2.
void SkillManager::AddToLastGotSkillList(SkillInfo& info, int amount) {
    for (auto& rec : last_GotSkill_list) {
        if (rec.skillInfo && rec.skillInfo->id == info.id) {
            rec.count = SaturatingAdd(rec.count, amount);
            return;
        }
    }
    SkillInfo::LastUpdatedInfo rec;
    rec.skillInfo = &info;
    rec.lv_before = info.lv();
    rec.count_before = info.count;
    rec.count = SaturatingAdd(info.count, amount);
    last_GotSkill_list.push_back(rec);
}

void SkillManager::GotSkill(int id, int amount) {
    SkillInfo* info = GetSkillInfo(id);
    if (!info) return;
    // Records first and raises the count second; the other way round the new copies would be
    // counted twice in the record.
    AddToLastGotSkillList(*info, amount);
    info->count = SaturatingAdd(info->count, amount);
}

void SkillManager::LogGotSkillInfo() {
    for (const auto& r : last_GotSkill_list)
        engine::Log::Info("id {0} lv {1}/{2} count {3}/{4} new {5} lvUp {6}", r.id(), r.lv_before, r.lv(),
                          r.count_before, r.count, r.isNew() ? "True" : "False", r.isLvUp() ? "True" : "False");
}

void SkillManager::UnlockAllSkills() {
    // Replaces each count instead of adding to it, and changes only memory.
    for (auto& s : skillList()) s.count = 1;
}

SkillTemplate SkillManager::GetAISkill(int league) {
    // The upper bound is exclusive: leagues 1 and 2 give rarity 1 only, leagues 3 to 5 give up to
    // 2, and from league 6 on up to 3.
    int m = std::min(league / 3, 2) + 2;
    int rarity = engine::Random::Range(1, m);
    std::vector<const SkillInfo*> pool;
    for (const auto& s : skillList())
        if (s.rarity == rarity) pool.push_back(&s);
    // Unlike GachaSkill there is no wider draw here; the caller gets a template that tests false,
    // with id -1.
    if (pool.empty()) return SkillTemplate{};
    const SkillInfo* pick = pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
    return GetSkillByID(pick->id);
}

// League 3 gives levels 1 to 3, and leagues from 5 up give 5 to 10.
int SkillManager::GetAISkillLevel(int league) {
    if (league < 5) return engine::Random::Range(1, league + 1);
    return engine::Random::Range(5, 11);
}

// Growth is quadratic: level 1 leaves the base as it is, level 5 gives about 1.91 times and level
// 10 about 5.09 times the base.
float SkillManager::DamageByLevel(int lv, float baseDmg) {
    float L = static_cast<float>(lv);
    return ((L - 1) * (L / 22.0f) + 1) * baseDmg;
}

float SkillManager::ImpactByLevel(int lv, float baseImpact) { return DamageByLevel(lv, baseImpact); }

float SkillManager::CooldownByLevel(int lv, float baseCooldown, int rarity) {
    float L = static_cast<float>(std::max(lv, 1));  // a level below 1 would divide by zero
    // Rarity 3 shortens faster: with a base of 8 at level 4, lower rarities get 8 / 2 + 0.1 = 4.1
    // and rarity 3 gets about 3.13.
    float d = rarity >= 3 ? std::pow(L, 0.7f) : std::sqrt(L);
    return baseCooldown / d + 0.1f;
}

// The parsed built-in collection stays cached, which does no harm because it is reused only for
// identical text.
void SkillManager::ResetState() {
    skillData.reset();
    gachaChance = {100, 0, 0};
    last_GotSkill_list.clear();
    _tutPassed.Forget();
}

}  // namespace gameplay
