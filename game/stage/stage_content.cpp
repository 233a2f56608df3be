/*
 * Builds the arena content by laying four JSON files over a complete set of built-in values. The
 * files are loaded in turn, each in its own try block, so a broken one costs only its own part.
 * Small readers copy a value only when it has the expected type, and an arena's sizes are checked
 * before it replaces the built-in one. The result is kept for the process: the first use loads it,
 * Get hands it out and Reload overwrites it in place.
 */
#include "game/stage/stage_content.hpp"

#include <cmath>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "game/stage/hazard_content_reader.hpp"

namespace gameplay {

namespace {

using Json = nlohmann::json;

// All or nothing: fewer than three entries, or a non-number among the first three, gives nothing,
// and entries past the third are ignored, so [1, 2] leaves the caller's default standing.
std::optional<engine::Vector3> Vec3(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 3) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        if (!(*it)[static_cast<std::size_t>(i)].is_number()) return std::nullopt;
    return engine::Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

// Colours are [r, g, b] or [r, g, b, a] in 0..1.
std::optional<engine::Vector4> Color(const Json& j, const char* key) {
    auto v = Vec3(j, key);
    if (!v) return std::nullopt;
    // Vec3 has already proved that the key holds an array of at least three entries, so this
    // lookup cannot throw. A missing or non-numeric fourth entry makes the colour opaque.
    const Json& a = j.at(key);
    const float alpha = a.size() > 3 && a[3].is_number() ? a[3].get<float>() : 1.0f;
    return engine::Vector4(*v, alpha);
}

// An absent key or a value of another type leaves out untouched, so the default already in the
// field survives; the string version below works the same way.
void Read(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number()) out = it->get<float>();
}

void Read(const Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

std::shared_ptr<const Json> Load(const char* path) {
    auto json = engine::Resources::LoadJson(path);
    if (!json) {
        engine::Log::Warning("[gameplay] stage content {} is missing or not JSON; the built-in values are used", path);
        return nullptr;
    }
    if (!json->is_object()) {
        engine::Log::Warning("[gameplay] stage content {} is not an object; the built-in values are used", path);
        return nullptr;
    }
    return json;
}

bool ReadArena(const Json& j, StageContent::Arena& arena, const char* path) {
    // The file is laid over a copy of the arena passed in, and the copy is moved back only at the
    // end. A refusal or an exception midway therefore leaves the caller's arena as it was.
    StageContent::Arena out = arena;
    if (auto g = j.find("ground"); g != j.end() && g->is_object()) {
        if (auto top = Vec3(*g, "top")) out.ground.top = *top;
        Read(*g, "width", out.ground.width);
        Read(*g, "height", out.ground.height);
        Read(*g, "depth", out.ground.depth);
    }
    if (auto p = j.find("platform"); p != j.end() && p->is_object()) {
        Read(*p, "thickness", out.platformThickness);
        Read(*p, "depth", out.platformDepth);
    }
    if (auto list = j.find("platforms"); list != j.end() && list->is_array()) {
        // A list in the file replaces the built-in platforms instead of adding to them; without a
        // list they stay.
        out.platforms.clear();
        for (const Json& item : *list) {
            StageContent::PlatformDef def;
            auto top = item.is_object() ? Vec3(item, "top") : std::nullopt;
            if (!top) {
                engine::Log::Warning("[gameplay] stage content {}: a platform without a position is skipped", path);
                continue;
            }
            def.top = *top;
            // A platform without a length keeps the default of 4, so only a length given as zero
            // or below is skipped.
            Read(item, "length", def.length);
            if (def.length <= 0) {
                engine::Log::Warning("[gameplay] stage content {}: a platform of length {} is skipped", path, def.length);
                continue;
            }
            out.platforms.push_back(def);
        }
    }
    Read(j, "material", out.material);
    // Checked after merging, so one bad size refuses the whole arena of the file: a ground height
    // of -1 also discards its platforms and material.
    if (out.ground.width <= 0 || out.ground.height <= 0 || out.ground.depth <= 0 || out.platformThickness <= 0 ||
        out.platformDepth <= 0) {
        engine::Log::Warning("[gameplay] stage content {}: a size is not positive; the built-in arena is used", path);
        return false;
    }
    if (out.platforms.empty()) {
        engine::Log::Warning("[gameplay] stage content {} has no platforms; the built-in platforms are used", path);
        out.platforms = arena.platforms;
    }
    arena = std::move(out);
    return true;
}

StageContent LoadAll() {
    StageContent content = StageContent::BuiltIn();
    try {
        if (auto j = Load(StageContent::kGeneratePath)) {
            ReadArena(*j, content.generate, StageContent::kGeneratePath);
            // Read even when ReadArena has refused the arena. Bad widths are dropped before
            // counting, so [22, 0, 11] leaves two and the built-in three stay.
            if (auto gs = j->find("groundScale"); gs != j->end() && gs->is_array()) {
                std::vector<float> widths;
                for (const Json& w : *gs)
                    if (w.is_number() && w.get<float>() > 0) widths.push_back(w.get<float>());
                if (widths.size() >= 3)
                    content.groundScale = widths;
                else
                    engine::Log::Warning("[gameplay] stage content: groundScale needs 3 positive widths; the built-in ones are used");
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Warning("[gameplay] stage content {} is broken ({}); the built-in arena is used", StageContent::kGeneratePath, e.what());
        // ReadArena may already have written its result before a later step threw, so the arena is
        // put back.
        content.generate = StageContent::BuiltIn().generate;
    }
    try {
        if (auto j = Load(StageContent::kTutorialPath)) ReadArena(*j, content.tutorial, StageContent::kTutorialPath);
    } catch (const std::exception& e) {
        engine::Log::Warning("[gameplay] stage content {} is broken ({}); the built-in arena is used", StageContent::kTutorialPath, e.what());
        content.tutorial = StageContent::BuiltIn().tutorial;
    }
    try {
        if (auto j = Load(StageContent::kLooksPath)) {
            // Both lists are gathered in locals and copied into content only once the whole file
            // is read, which is why the catch below restores nothing.
            std::vector<StageContent::SurfaceDef> surfaces;
            if (auto list = j->find("materials"); list != j->end() && list->is_array())
                for (const Json& item : *list) {
                    if (!item.is_object()) continue;
                    StageContent::SurfaceDef def;
                    Read(item, "name", def.name);
                    Read(item, "pattern", def.pattern);
                    if (auto c = Vec3(item, "base")) def.base = *c;
                    if (auto c = Vec3(item, "dark")) def.dark = *c;
                    if (auto c = Vec3(item, "light")) def.light = *c;
                    if (!def.name.empty()) surfaces.push_back(def);
                }
            std::vector<StageContent::LookDef> looks;
            if (auto list = j->find("lighting"); list != j->end() && list->is_array())
                for (const Json& item : *list) {
                    if (!item.is_object()) continue;
                    StageContent::LookDef def;
                    Read(item, "name", def.name);
                    if (auto v = Vec3(item, "lightEuler")) def.lightEuler = *v;
                    if (auto c = Color(item, "lightColor")) def.lightColor = *c;
                    Read(item, "intensity", def.intensity);
                    if (auto c = Color(item, "skyTop")) def.skyTop = *c;
                    if (auto c = Color(item, "skyHorizon")) def.skyHorizon = *c;
                    if (auto c = Color(item, "skyBottom")) def.skyBottom = *c;
                    Read(item, "exposure", def.exposure);
                    looks.push_back(def);
                }
            if (!surfaces.empty()) content.surfaces = surfaces;
            else engine::Log::Warning("[gameplay] stage content: no surface materials; the built-in ones are used");
            if (!looks.empty()) content.looks = looks;
            else engine::Log::Warning("[gameplay] stage content: no light-and-sky looks; the built-in ones are used");
        }
    } catch (const std::exception& e) {
        engine::Log::Warning("[gameplay] stage content {} is broken ({}); the built-in looks are used", StageContent::kLooksPath, e.what());
    }
    try {
        if (auto j = Load(StageContent::kHazardsPath)) {
            if (auto h = j->find("hazards"); h != j->end()) HazardContentReader::ReadTuning(*h, content);
            else engine::Log::Warning("[gameplay] stage content {} tunes no hazards; the built-in values are used", StageContent::kHazardsPath);
            if (auto l = j->find("leagues"); l != j->end()) HazardContentReader::ReadLeagues(*l, content);
            else engine::Log::Warning("[gameplay] stage content {} has no league table; the built-in one is used", StageContent::kHazardsPath);
        }
    } catch (const std::exception& e) {
        engine::Log::Warning("[gameplay] stage content {} is broken ({}); the built-in hazards are used", StageContent::kHazardsPath, e.what());
        // The reader is handed content itself and may have filled part of it, so the tuning and
        // the league table both go back, even if only the league part threw.
        content.hazardTuning.clear();
        content.leagueHazards = StageContent::BuiltInLeagueHazards();
    }
    return content;
}

// The first call loads the files. Reload assigns into this same object, so a reference from Get
// stays valid and shows the new values, but references to entries inside it, such as those from
// Tuning, must be fetched again.
StageContent& Cached() {
    static StageContent content = LoadAll();
    return content;
}

}  // namespace

const StageContent& StageContent::Get() { return Cached(); }
void StageContent::Reload() { Cached() = LoadAll(); }

// Ground widths come from the member defaults and the hazard tuning stays empty. Tops are middles,
// so the generated ground runs from x -11 to 11 and the platform at -13, 4 long, from -15 to -11,
// just past its left end.
StageContent StageContent::BuiltIn() {
    StageContent c;
    c.generate.ground = {engine::Vector3(0), 22, 4, 4};
    c.generate.platforms = {{{-8, 4, 0}, 5}, {{8, 4, 0}, 5}, {{0, 7, 0}, 6}, {{-13, 8, 0}, 4}};
    c.tutorial.ground = {engine::Vector3(0), 16, 4, 4};
    c.tutorial.platforms = {{{-5, 4, 0}, 4}, {{5, 4, 0}, 4}};
    c.tutorial.material = "stone";
    c.surfaces = {{"stone", "bricks", {0.55f, 0.53f, 0.5f}, {0.3f, 0.29f, 0.28f}, {0.75f, 0.72f, 0.68f}}};
    c.looks = {StageContent::LookDef{}};
    c.looks[0].name = "day";
    c.leagueHazards = BuiltInLeagueHazards();
    return c;
}

// Each option here has weight 1, so a list's length sets its odds: in league 8 a platform draws
// fire or electric_platform at one in two, in league 9 one of three hazards at one in three each.
std::map<int, LeagueHazards> StageContent::BuiltInLeagueHazards() {
    const HazardChoice none, fire{{"fire"}}, electric{{"electric_platform"}}, laser{{"laser_gun"}};
    const HazardChoice fireOrElectric{{"fire"}, {"electric_platform"}};
    const HazardChoice laserOrFire{{"laser_gun"}, {"fire"}};
    const HazardChoice any{{"fire"}, {"electric_platform"}, {"laser_gun"}};
    // Ground up-down, ground left-right, platform up-down, platform left-right; wind in half of
    // the battles from league 5 on.
    const auto row = [](const HazardChoice& gud, const HazardChoice& glr, const HazardChoice& pud, const HazardChoice& plr,
                        bool wind) {
        return LeagueHazards{gud, glr, pud, plr, wind ? "wind" : "", wind ? 0.5f : 0.0f};
    };
    return {
        {1, row(none, none, none, none, false)},
        {2, row(fire, fire, fire, fire, false)},
        {3, row(none, none, electric, electric, false)},
        {4, row(laser, none, laser, none, false)},
        {5, row(fire, fire, fire, fire, true)},
        {6, row(none, none, electric, electric, true)},
        {7, row(laser, none, laser, none, true)},
        {8, row(fire, fire, fireOrElectric, fireOrElectric, true)},
        {9, row(laserOrFire, fire, any, any, true)},
        {10, row(laserOrFire, fire, any, any, true)},
    };
}

// A hazard without tuning gets a shared empty one instead of null. It is static because the method
// returns a reference, and Apply on it changes no field.
const HazardTuning& StageContent::Tuning(std::string_view hazard) const {
    static const HazardTuning kNone;
    auto it = hazardTuning.find(hazard);
    return it == hazardTuning.end() ? kNone : it->second;
}

}  // namespace gameplay
