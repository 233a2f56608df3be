#pragma once
// The loading screen's look: a full-screen canvas with a background, the battle icon (crossed
// blades) and the home icon (a house) in the same place, a label, and the empty
// waiting-for-opponents panel on top. Drawn from flat blocks, so it needs no art files.
#include <string_view>

namespace engine {
class GameObject;
}

namespace gameplay::scenes {

inline constexpr std::string_view kLoadingRoot = "LoadingScreen";
inline constexpr std::string_view kIconBattle = "IconBattle";
inline constexpr std::string_view kIconHome = "IconHome";
inline constexpr std::string_view kWaitForOpponents = "WaitForOpponents";

struct LoadingScreenView {
    engine::GameObject* iconBattle = nullptr;
    engine::GameObject* iconHome = nullptr;
    engine::GameObject* waitForOpponents = nullptr;
};

// Fills `root` (the loading scene's root object) with the screen.
LoadingScreenView BuildLoadingScreenView(engine::GameObject& root);

}  // namespace gameplay::scenes
