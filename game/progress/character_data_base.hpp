#pragma once
// The character roster: which characters exist, their prices, and how far each is unlocked.
// Entry 0 is the default character and is never changed. The unlock progress of the others is
// kept in the data folder ("/AllCharacterData.json").
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/progress/character.hpp"

namespace gameplay {

class CharacterDataBase {
public:
    struct CharacterData {
        std::shared_ptr<const Character> character;
        int price = 0;
        float unlockProgress = 0;  // 100 = unlocked
        bool playable = false;
    };
    // What the roster file holds: the list, in its one member.
    struct CharacterDataList {
        std::vector<CharacterData> list;
    };

    bool saveOnEditorMode = false;
    std::vector<CharacterData> _characterDataList;

    static constexpr const char* kResourcePath = "Characters/character_database";
    static constexpr const char* kFileName = "/AllCharacterData.json";
    static std::filesystem::path dataPath();

    int totalCharacter() const { return static_cast<int>(_characterDataList.size()); }
    CharacterData* GetCharacterData(int characterID);
    // The view template of that character; empty when there is none.
    std::string GetPlayerCharacter(int characterID);
    std::vector<CharacterData>& GetCharacterDataList() { return _characterDataList; }

    void Save() const;
    void Load();
    void DeleteData() const;
    void UnlockAllCharacters();
    void ResetAllCharacters();
    int RandomUnlock();
    CharacterData* GetLastLockedCharacterData();
    bool HaveLockedCharacter() const;

    // The roster asset as designed (nothing unlocked beyond what the asset says).
    static CharacterDataBase FromResource(std::string_view resourcePath = kResourcePath);
};

}  // namespace gameplay
