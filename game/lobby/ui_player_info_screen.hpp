#pragma once
// The profile screen the lobby opens from the avatar button. It closes by deactivating itself and
// tells whoever subscribed to onClosed.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

class UI_PlayerInfoScreen : public engine::Component {
public:
    engine::Event<> onClosed;

    void Show();
    void OnClose();

    // The screen's template ("Lobby/PlayerInfoScreen").
    static void Build(engine::GameObject& root);

protected:
    void OnDisable() override;
};

}  // namespace gameplay
