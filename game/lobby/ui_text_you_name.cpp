/*
 * Keeps a Text in step with the player's name by listening to the name event between OnEnable and
 * OnDisable.
 */
#include "game/lobby/ui_text_you_name.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/progress/player_info.hpp"

namespace gameplay {

void UI_TextYouName::OnEnable() {
    if (!_text) _text = GetComponent<engine::Text>();
    _token = PlayerInfo::event_OnNameChanged.Add([this](const std::string&) { Refresh(); });
    // Catches a name changed while the handler was off.
    Refresh();
}

void UI_TextYouName::OnDisable() {
    PlayerInfo::event_OnNameChanged.Remove(_token);
    _token = 0;
}

void UI_TextYouName::Refresh() {
    if (_text) _text->SetText(PlayerInfo::playerName());
}

}  // namespace gameplay
