/*
 * Builds the shared presentation settings from JSON and looks up the colour of an AI fighter.
 * Shared() parses once and hands out the same mutable object, so colours written through it are
 * the ones GetAIColor returns on it.
 */
#include "game/progress/so_game_play_setting.hpp"

#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "game/progress/json_fields.hpp"

namespace gameplay {

Color SO_GamePlaySetting::GetAIColor(int id) const {
    if (id >= 1 && id <= static_cast<int>(AI_Colors.size())) return AI_Colors[static_cast<std::size_t>(id - 1)];
    engine::Log::Warning("[progress] no AI colour for fighter {} ({} set); using white", id, AI_Colors.size());
    return Color(1, 1, 1, 1);
}

SO_GamePlaySetting& SO_GamePlaySetting::Shared() {
    // The lambda runs on the first call only; if the resource does not load, the defaults stay,
    // with AI_Colors empty.
    static SO_GamePlaySetting shared = [] {
        auto j = engine::Resources::LoadJson(kResourcePath);
        return j ? FromJson(*j, kResourcePath) : SO_GamePlaySetting{};
    }();
    return shared;
}

SO_GamePlaySetting SO_GamePlaySetting::FromJson(const nlohmann::json& j, std::string_view source) {
    SO_GamePlaySetting s;
    content::Read(j, "youName", s.youName, source);
    content::Read(j, "youAvatar", s.youAvatar, source);
    content::Read(j, "youColor", s.youColor, source);
    if (auto it = j.find("AI_Colors"); j.is_object() && it != j.end()) {
        if (it->is_array()) {
            for (const auto& c : *it) {
                Color col{1, 1, 1, 1};
                // A bad entry adds nothing, so with three entries and a bad second one, id 2 gets
                // the third colour.
                if (ReadColor(c, col)) s.AI_Colors.push_back(col);
                else engine::Log::Warning("[progress] {}: an \"AI_Colors\" entry is not [r, g, b, a]", source);
            }
        } else {
            engine::Log::Warning("[progress] {}: \"AI_Colors\" is not a list", source);
        }
    }
    return s;
}

}  // namespace gameplay
