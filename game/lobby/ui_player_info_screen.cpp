#include "game/lobby/ui_player_info_screen.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "game/lobby/lobby_placeholder_screen.hpp"

namespace gameplay {

void UI_PlayerInfoScreen::Show() { gameObject().SetActive(true); }

void UI_PlayerInfoScreen::OnClose() { gameObject().SetActive(false); }

void UI_PlayerInfoScreen::OnDisable() { onClosed.Raise(); }

void UI_PlayerInfoScreen::Build(engine::GameObject& root) {
    auto& screen = root.AddComponent<UI_PlayerInfoScreen>();
    engine::Ref<UI_PlayerInfoScreen> self = &screen;
    LobbyPlaceholderScreen::BuildPanel(root, "PROFILE").onClick.Add([self] {
        if (self) self->OnClose();
    });
}

}  // namespace gameplay
