#pragma once
// The start-up of the first scene, "Boot": wait until the device is online, start analytics and
// remote configuration, the ads manager and the notification service one after another, then load
// the next scene. Runs once per launch.
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
}

namespace orvane {

class Boot : public engine::Component {
public:
    static constexpr float kStepWait = 0.25f;  // game time

    engine::Ref<engine::GameObject> _gameNotification;
    int nextSceneIndex = 1;  // "GameInit"
    bool _startInit = false;

    void StartInit();
    void OnInternetOK();
    // Starts the start-up at once, without the connectivity check.
    void Init();
    engine::Routine DoInit();
    static void Log(std::string_view msg);

protected:
    void Awake() override;
};

}  // namespace orvane
