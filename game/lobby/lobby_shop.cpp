#include "game/lobby/lobby_shop.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "game/lobby/game_lobby.hpp"
#include "game/lobby/lobby_placeholder_screen.hpp"

namespace gameplay {

void LobbyShop::OnEnable() { Instance = this; }

void LobbyShop::OnDisable() {
    if (Instance == this) Instance = nullptr;
}

void LobbyShop::Show() { gameObject().SetActive(true); }

void LobbyShop::Close() {
    gameObject().SetActive(false);
    OnClose.Raise();
}

Player* LobbyShop::player() const { return GameLobby::Instance ? GameLobby::Instance->player() : nullptr; }

void LobbyShop::Build(engine::GameObject& root) {
    auto& shop = root.AddComponent<LobbyShop>();
    engine::Ref<LobbyShop> self = &shop;
    LobbyPlaceholderScreen::BuildPanel(root, "SHOP").onClick.Add([self] {
        if (self) self->Close();
    });
}

}  // namespace gameplay
