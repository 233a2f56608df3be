#pragma once
// What fills the "Lobby" scene: a small lit stage with the player's own fighter (live, with the
// slingshot touch control and its skill buttons) and the training dummy, the lobby's interface,
// the screens it opens, and the controller. The game's flow builds the scene and hands this in:
//
//   gameplay::GameSetupOptions setup;
//   setup.lobbyContent = [sounds](engine::Scene& s) { gameplay::BuildLobbyScene(s, {sounds}); };
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Scene;
class SoundBank;
}

namespace gameplay {

// Registers the lobby's own templates (the shop, the profile screen, the free-play picker, the
// coin popups, the league reward popup) and what a lobby instantiates from the fighter and the
// HUD, unless already registered.
void RegisterLobbyTemplates();

// What other modules hang on the lobby's interface (notice dots on its buttons, the tutorial
// guide): each runs once the interface ("LobbyUI") is built and before any of it wakes. Keyed so
// that installing the modules again replaces rather than doubles them.
struct LobbyDecorations {
    using Decorate = std::function<void(engine::GameObject& lobbyUI)>;
    static void Add(const std::string& key, Decorate decorate) { All()[key] = std::move(decorate); }
    static void Clear() { All().clear(); }
    static std::map<std::string, Decorate>& All() {
        static std::map<std::string, Decorate> all;
        return all;
    }
};
struct LobbySceneOptions {
    // The game's clips (coin sounds); null: the built-in recipes, synthesised when first asked for.
    std::shared_ptr<engine::SoundBank> sounds;
};
void BuildLobbyScene(engine::Scene& scene, const LobbySceneOptions& options = {});

}  // namespace gameplay
