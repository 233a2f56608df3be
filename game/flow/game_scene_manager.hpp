#pragma once
// The component of the transition scene "Loading". Every scene change of the game comes through
// here: connectivity is checked again, the start of the load is announced (the battle set-up
// prepares the fighters' colours then), the loading screen waits, the target scene loads in the
// background and its arrival is announced.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace gameplay {

class GameSceneManager : public engine::Component {
public:
    struct SceneName {
        static constexpr const char* boot = "Boot";
        static constexpr const char* init = "GameInit";
        static constexpr const char* lobby = "Lobby";
        static constexpr const char* gamePlay = "GamePlay";
        static constexpr const char* loading = "Loading";
    };

    // The waits of the loading screen: before a battle with the waiting-for-opponents panel, and
    // otherwise.
    static constexpr float kWaitForOpponents = 4.0f;
    static constexpr float kWait = 1.0f;

    static inline std::string loadSceneName;
    static inline engine::Event<const std::string&> onSceneStartLoad;
    static inline engine::Event<const std::string&> onSceneLoaded;

    engine::Ref<engine::GameObject> _iconBattle;
    engine::Ref<engine::GameObject> _iconHome;
    engine::Ref<engine::GameObject> _waitForOpp;

    static engine::Scene& activeScene();
    // Remembers the target and opens the loading scene.
    static void LoadScene(const std::string& scnName);

    void StartLoad();
    void OnInternetOK();
    engine::Routine StartLoadAsyncScene(std::string scnName);

    static void ResetState();  // statics back to process start (tests)

protected:
    void Start() override;
};

}  // namespace gameplay
