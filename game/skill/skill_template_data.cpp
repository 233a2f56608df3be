/*
 * Turns skill templates from JSON into SkillTemplateData and keeps them in one map keyed by id. A
 * lookup by path is reduced to a lookup by id, which loads the template on a miss and stores the
 * outcome, even a null one. FromJson checks the shape, fills the fields and lets the id in the
 * path win over the one in the JSON. Put writes into the same map and Clear empties it.
 */
#include "game/skill/skill_template_data.hpp"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "game/progress/json_fields.hpp"

namespace gameplay {

namespace {

// A function-local static is built on the first call, so the map is ready whenever the library is
// first used.
std::map<int, std::shared_ptr<const SkillTemplateData>>& Cache() {
    static std::map<int, std::shared_ptr<const SkillTemplateData>> cache;
    return cache;
}

// skillFields returns a reference, so its fallback has to be an object that outlives the call.
const nlohmann::json& Empty() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// Takes a name or a number from 0 to 3. A missing key means Closed without a warning; anything
// else, such as 7 or "closed" in lower case, falls through to the warning and also gives Closed.
SkillType ReadType(const nlohmann::json& j, std::string_view source) {
    auto it = j.find("skillType");
    if (it == j.end()) return SkillType::Closed;
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        if (s == "Closed") return SkillType::Closed;
        if (s == "Random") return SkillType::Random;
        if (s == "Self") return SkillType::Self;
        if (s == "NoTarget") return SkillType::NoTarget;
    } else if (it->is_number_integer()) {
        int v = it->get<int>();
        if (v >= 0 && v <= 3) return static_cast<SkillType>(v);
    }
    engine::Log::Warning("[skill] {}: unknown skillType {}; using Closed", source, it->dump());
    return SkillType::Closed;
}

}  // namespace

std::string SkillTemplateData::name() const { return SkillInfo::GetSkillName(id); }

SkillTemplate SkillTemplateData::ToCollectionTemplate() const {
    SkillTemplate t;
    t.id = id;
    t.path = path;
    t._damagePoint = damagePoint;
    t._atkImpact = atkImpact;
    t.cooldownTimes = cooldownTimes;
    t.skillAnimation = skillAnimation ? skillAnimation->name : std::string();
    t._isMultipleHits = isMultipleHits;
    t._multiHitDelay = multiHitDelay;
    return t;
}

const nlohmann::json& SkillTemplateData::skillFields() const {
    const nlohmann::json* c = Component("Skill");
    return c ? *c : Empty();
}

// The pointer leads into the shared JSON document, so it is valid only as long as that document
// is.
const nlohmann::json* SkillTemplateData::Component(std::string_view name) const {
    if (!json || !json->is_object()) return nullptr;
    auto it = json->find(name);
    if (it == json->end() || !it->is_object()) return nullptr;
    return &*it;
}

std::shared_ptr<const SkillTemplateData> SkillTemplateData::FromJson(std::shared_ptr<const nlohmann::json> json,
                                                                      std::string path) {
    // The contains check has to come before the [] access: on a const json object, [] with an
    // absent key is undefined behaviour.
    if (!json || !json->is_object() || !json->contains("Skill") || !(*json)["Skill"].is_object()) {
        engine::Log::Warning("[skill] {} is not a skill template (no \"Skill\" object)", path);
        return nullptr;
    }
    auto t = std::make_shared<SkillTemplateData>();
    t->json = std::move(json);
    // Both parameters are moved from by now, so the code below reads t->json and t->path; f and
    // src refer into them, and neither may be replaced while those are in use.
    t->path = std::move(path);
    const nlohmann::json& f = t->skillFields();
    const std::string& src = t->path;
    content::Read(f, "_id", t->id, src);
    // "Skills/skill_12" with an _id of 21 becomes 12, so the id matches the key that Get stores it
    // under. A path of another form keeps the JSON's id.
    if (auto fromPath = SkillLibrary::IdOfPath(t->path); fromPath && *fromPath != t->id) {
        engine::Log::Warning("[skill] {}: _id {} differs from its path; using {}", src, t->id, *fromPath);
        t->id = *fromPath;
    }
    t->skillType = ReadType(f, src);
    content::Read(f, "rarity", t->rarity, src);
    if (t->rarity < 1) t->rarity = 1;
    content::Read(f, "cooldownTimes", t->cooldownTimes, src);
    // Zero is allowed; the negated test turns a NaN into 1 as well as a negative value.
    if (!(t->cooldownTimes >= 0)) t->cooldownTimes = 1;
    content::Read(f, "_damagePoint", t->damagePoint, src);
    content::Read(f, "_atkImpact", t->atkImpact, src);
    content::Read(f, "_isMultipleHits", t->isMultipleHits, src);
    content::Read(f, "_multiHitDelay", t->multiHitDelay, src);
    if (auto it = f.find("skillAnimation"); it != f.end()) t->skillAnimation = SkillClip::FromJson(*it, src);
    else t->skillAnimation = SkillClip::FromJson(nlohmann::json("skill_cast"), src);
    if (auto it = f.find("skillProp"); it != f.end() && it->is_object()) {
        // Gives for example "Skills/skill_12/prop", which IdOfPath does not take for a skill
        // because of the characters after the digits.
        t->skillProp = t->path + "/prop";
        content::Read(*it, "attachPart", t->propAttachPart, src);
    }
    return t;
}

std::optional<int> SkillLibrary::IdOfPath(std::string_view path) {
    std::string_view prefix = kPrefix;
    if (path.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view rest = path.substr(prefix.size());
    // from_chars alone would accept a minus sign; the digit test rules that out, and the check
    // after it catches numbers too large for an int.
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int id = 0;
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
    if (ec != std::errc() || p != rest.data() + rest.size()) return std::nullopt;
    return id;
}

std::shared_ptr<const SkillTemplateData> SkillLibrary::Get(int id) {
    auto& cache = Cache();
    // A stored null counts as a hit, so a missing or malformed template is tried and warned about
    // once, until Put replaces it or Clear drops it.
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    std::string path = kPrefix + std::to_string(id);
    std::shared_ptr<const SkillTemplateData> t;
    if (engine::Resources::Exists(path)) t = SkillTemplateData::FromJson(engine::Resources::LoadJson(path), path);
    else engine::Log::Warning("[skill] no skill template {}", path);
    cache[id] = t;
    return t;
}

std::shared_ptr<const SkillTemplateData> SkillLibrary::Get(std::string_view path) {
    auto id = IdOfPath(path);
    return id ? Get(*id) : nullptr;
}

std::vector<int> SkillLibrary::ListIds() {
    std::vector<int> ids;
    for (const std::string& p : engine::Resources::List(kFolder))
        if (auto id = IdOfPath(p)) ids.push_back(*id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void SkillLibrary::Put(std::shared_ptr<const SkillTemplateData> data) {
    // std::move is only a cast here: data is emptied by the assignment itself, after data->id has
    // been read for the key.
    if (data) Cache()[data->id] = std::move(data);
}

void SkillLibrary::Clear() { Cache().clear(); }

}  // namespace gameplay
