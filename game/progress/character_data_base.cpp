/*
 * Keeps the roster as a list whose index is the character's id. FromResource builds the list with
 * its characters and prices; Load then lays the player's saved unlockProgress and playable over
 * it, matched by index alone, so it has to run second. Reordering the resource would hand saved
 * progress to other characters. Entry 0 is passed over by loading, resetting and unlocking, whose
 * loops start at 1. Changes stay in memory until Save is called.
 */
#include "game/progress/character_data_base.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/resources.hpp"
#include "game/progress/json_fields.hpp"

namespace gameplay {

namespace fs = std::filesystem;

fs::path CharacterDataBase::dataPath() { return engine::DataFolder::File(kFileName); }

// The pointer leads into the list itself, so writes through it change the roster, and it must not
// be kept across a change of the list's size.
CharacterDataBase::CharacterData* CharacterDataBase::GetCharacterData(int characterID) {
    if (characterID < 0 || characterID >= totalCharacter()) return nullptr;
    return &_characterDataList[static_cast<std::size_t>(characterID)];
}

// An empty string stands both for an id out of range and for an entry whose character did not
// load.
std::string CharacterDataBase::GetPlayerCharacter(int characterID) {
    CharacterData* d = GetCharacterData(characterID);
    return d && d->character ? d->character->playerCharacter : std::string();
}

void CharacterDataBase::Save() const {
    fs::path path = dataPath();
    // The ordered JSON type keeps the keys in the order they are written here.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& d : _characterDataList) {
        nlohmann::ordered_json e;
        // A reference to the asset for whoever reads the file; loading goes by index only.
        e["character"] = d.character ? d.character->resourcePath : std::string();
        e["price"] = d.price;
        e["unlockProgress"] = d.unlockProgress;
        e["playable"] = d.playable;
        list.push_back(std::move(e));
    }
    nlohmann::ordered_json root;
    root["list"] = std::move(list);
    if (path.empty()) return;  // the data folder has said why
    if (engine::WriteFileAtomic(path, root.dump(4))) engine::Log::Info("[character data] saved {}", path.string());
}

void CharacterDataBase::Load() {
    // Cleared before the file is looked at, so a missing or unusable file leaves these entries
    // locked, and values that came from the resource do not linger.
    for (std::size_t i = 1; i < _characterDataList.size(); ++i) {
        _characterDataList[i].unlockProgress = 0;
        _characterDataList[i].playable = false;
    }
    fs::path path = dataPath();
    std::optional<nlohmann::json> file = path.empty() ? std::nullopt : engine::LoadJsonFile(path);
    // Points into the parsed file, which therefore has to stay alive until the loop below is done.
    const nlohmann::json* list = nullptr;
    if (file) {
        auto it = file->is_object() ? file->find("list") : file->end();
        if (file->is_object() && it != file->end() && it->is_array()) list = &*it;
        else engine::MoveAside(path, "the roster file has no \"list\"");
    }
    if (!list) {
        engine::Log::Info("[character data] no data at {}", path.string());
        return;
    }
    // The shorter list sets the limit. With 8 saved entries and a roster of 10, entries 1 to 7 are
    // read and 8 and 9 stay locked; surplus saved entries are ignored.
    std::size_t n = std::min(list->size(), _characterDataList.size());
    for (std::size_t i = 1; i < n; ++i) {
        const nlohmann::json& e = (*list)[i];
        std::string source = fmt::format("{} list[{}]", path.filename().string(), i);
        CharacterData& d = _characterDataList[i];
        float progress = d.unlockProgress;
        content::Read(e, "unlockProgress", progress, source);
        // 130 becomes 100 and -5 becomes 0. Values that are not finite are tested for separately
        // and become 0, since clamp would hand a NaN back unchanged.
        if (!std::isfinite(progress) || progress < 0 || progress > 100) {
            float fixed = std::isfinite(progress) ? std::clamp(progress, 0.0f, 100.0f) : 0.0f;
            engine::Log::Warning("[character data] {}: unlockProgress {} is not in 0..100; using {}", source, progress,
                                 fixed);
            progress = fixed;
        }
        d.unlockProgress = progress;
        content::Read(e, "playable", d.playable, source);
    }
    engine::Log::Info("[character data] init data at {}", path.string());
}

void CharacterDataBase::DeleteData() const {
    fs::path path = dataPath();
    // With an error code, remove does not throw, and a file that is already gone is no error. The
    // roster in memory keeps its values.
    std::error_code ec;
    if (!path.empty()) fs::remove(path, ec);
}

void CharacterDataBase::UnlockAllCharacters() {
    for (std::size_t i = 1; i < _characterDataList.size(); ++i) {
        _characterDataList[i].unlockProgress = 100;
        _characterDataList[i].playable = true;
    }
}

void CharacterDataBase::ResetAllCharacters() {
    for (std::size_t i = 1; i < _characterDataList.size(); ++i) {
        _characterDataList[i].unlockProgress = 0;
        _characterDataList[i].playable = false;
    }
}

// Gathers the indices still below 100 and draws one of them, or returns -1 when there are none.
// Only unlockProgress is raised; playable stays as it was, unlike in UnlockAllCharacters.
int CharacterDataBase::RandomUnlock() {
    std::vector<int> locked;
    for (std::size_t i = 1; i < _characterDataList.size(); ++i)
        if (_characterDataList[i].unlockProgress < 100) locked.push_back(static_cast<int>(i));
    if (locked.empty()) return -1;
    // Relies on the upper bound being left out: with three locked entries the draw must give 0, 1
    // or 2.
    int index = locked[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
    _characterDataList[static_cast<std::size_t>(index)].unlockProgress = 100;
    engine::Log::Info("unlockAt {}", index);
    return index;
}

// Gives the first entry below 100 in list order, with entry 0 included, or null when there is
// none.
CharacterDataBase::CharacterData* CharacterDataBase::GetLastLockedCharacterData() {
    for (auto& d : _characterDataList)
        if (d.unlockProgress < 100) return &d;
    return nullptr;
}

// Covers the same entries as RandomUnlock, so true means that a draw would find one.
bool CharacterDataBase::HaveLockedCharacter() const {
    for (std::size_t i = 1; i < _characterDataList.size(); ++i)
        if (_characterDataList[i].unlockProgress < 100) return true;
    return false;
}

// Failure shows as an empty roster rather than an error: a resource that is missing or has no list
// gives a database without entries.
CharacterDataBase CharacterDataBase::FromResource(std::string_view resourcePath) {
    CharacterDataBase db;
    auto j = engine::Resources::LoadJson(resourcePath);
    if (!j) return db;
    content::Read(*j, "saveOnEditorMode", db.saveOnEditorMode, resourcePath);
    auto it = j->is_object() ? j->find("_characterDataList") : j->end();
    if (!j->is_object() || it == j->end() || !it->is_array()) {
        engine::Log::Warning("[character data] {} has no \"_characterDataList\"", resourcePath);
        return db;
    }
    for (const auto& e : *it) {
        CharacterData d;
        std::string characterPath;
        content::Read(e, "character", characterPath, resourcePath);
        // An entry whose character fails to load is still added, without one, so the entries after
        // it keep the indices that the save file goes by.
        if (!characterPath.empty()) d.character = Character::Load(characterPath);
        content::Read(e, "price", d.price, resourcePath);
        content::Read(e, "unlockProgress", d.unlockProgress, resourcePath);
        content::Read(e, "playable", d.playable, resourcePath);
        db._characterDataList.push_back(std::move(d));
    }
    return db;
}

}  // namespace gameplay
