#pragma once
// Presentation settings shared by the battle and the lobby: the player's shown name and picture,
// and the colours the fighters wear in the next battle (written by the battle set-up).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progress/color.hpp"

namespace gameplay {

class SO_GamePlaySetting {
public:
    std::string youName = "YOU";
    std::string youAvatar;        // resource path of the picture
    std::vector<Color> AI_Colors;  // entry i - 1 for the AI fighter with id i
    Color youColor{1, 1, 1, 1};

    // AI_Colors[id - 1]; white (with a warning) for an id the list does not cover.
    Color GetAIColor(int id) const;

    static constexpr const char* kResourcePath = "Settings/gameplay_setting";
    // The one asset the battle and the lobby share, read from its resource on first use.
    static SO_GamePlaySetting& Shared();
    static SO_GamePlaySetting FromJson(const nlohmann::json& j, std::string_view source);
};

}  // namespace gameplay
