#pragma once
// What stands in for a lobby screen no module has registered yet: a dimmed panel with the screen's
// title and a close button that deactivates it, so the lobby's flow (open, watch, come back) runs
// the same with or without the real screen.
#include <string>

#include "engine/core/component.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace gameplay {

class LobbyPlaceholderScreen : public engine::Component {
public:
    void Close();

    // A full-screen panel under `root` with `title` and a "BtnClose" button; returns that button
    // (unwired: Build wires it to Close, other screens wire their own close).
    static engine::Button& BuildPanel(engine::GameObject& root, const std::string& title);
    // The whole placeholder: the panel, with the close button deactivating `root`.
    static void Build(engine::GameObject& root, const std::string& title);
};

}  // namespace gameplay
