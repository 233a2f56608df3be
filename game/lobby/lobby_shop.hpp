#pragma once
// The shop screen the lobby opens from its shop tab. The lobby does not watch it: it subscribes
// to OnClose and returns to its main view when the shop closes.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

class Player;

class LobbyShop : public engine::Component {
public:
    static inline LobbyShop* Instance = nullptr;  // the open shop

    engine::Event<> OnClose;

    void Show();
    void Close();
    // The lobby fighter the shop previews items on.
    Player* player() const;

    // The screen's template ("Lobby/Shop").
    static void Build(engine::GameObject& root);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gameplay
